#!/usr/bin/env bash
# Checks that the rooms of src/ include each other only downward; the test
# command runs it (CTest case layers.include_order).
#
#   check_includes.sh SRC_DIR          fails, naming each include that breaks the order
#   check_includes.sh SRC_DIR --list   prints every cross-room include, one a line
#
# The order, lowest first; a room includes only rooms below it (and itself):
#   platform, core, then screen / cover (one level: neither includes the other),
#   solver, then effects / games / library / pointer
#   (one level: none of them includes another), then shell, then the entry points
#   (the files directly in src/: main.cpp, web_main.cpp).
# Allowed exceptions go in EXCEPTIONS as "src/FILE:HEADER", each with its reason.
set -u
src=${1:?usage: check_includes.sh SRC_DIR [--list]}
mode=${2:-check}

EXCEPTIONS=(
)

level() {
  case $1 in
    platform) echo 0 ;;
    core) echo 1 ;;
    screen|cover) echo 2 ;;
    solver) echo 3 ;;
    effects|games|library|pointer) echo 4 ;;
    shell) echo 5 ;;
    *) echo 6 ;;
  esac
}
is_room() { case $1 in platform|core|screen|cover|solver|effects|games|library|pointer|shell) return 0 ;; esac; return 1; }

list=$(cd "$src" && find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | while read -r file; do
  case $file in */*) room=${file%%/*} ;; *) room=$file ;; esac
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\/[^"]*\)".*/\1/p' "$file" | while read -r header; do
    target=${header%%/*}
    is_room "$target" && [ "$target" != "$room" ] && echo "$room -> $target (src/$file: $header)"
  done
done | LC_ALL=C sort -u)

if [ "$mode" = --list ]; then
  [ -n "$list" ] && echo "$list"
  exit 0
fi

broken=0
while read -r room arrow target rest; do
  [ -n "$room" ] || continue
  where=${rest#(}; where=${where%)}; where=${where/: /:}
  [ "$(level "$target")" -lt "$(level "$room")" ] && continue
  allowed=0
  for exception in "${EXCEPTIONS[@]}"; do [ "$exception" = "$where" ] && allowed=1; done
  [ $allowed = 1 ] && continue
  echo "${where%%:*} includes ${where#*:}: $target is not below $room"
  broken=$((broken + 1))
done <<< "$list"
if [ $broken -gt 0 ]; then
  echo "$broken include(s) break the order of the rooms (see scripts/check_includes.sh)"
  exit 1
fi
echo "include order: $(echo "$list" | grep -c .) cross-room includes, all downward"
