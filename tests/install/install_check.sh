#!/usr/bin/env bash
# Install check: installs the build into a temporary prefix, moves the prefix
# elsewhere (the install is relocatable) and runs the installed program with
# the build folder out of reach: it must find the shipped libraries under the
# prefix and seed the data folder from there. Then validates the installed
# desktop entry and AppStream metainfo, and looks for the icons, the man page
# and the documents (README.md, Vexlor.doc).
#   install_check.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$work/staged" >"$work/install.log" 2>&1 || fail "cmake --install: $(tail -3 "$work/install.log")"
mv "$work/staged" "$work/prefix"
prefix=$work/prefix
bin=$prefix/bin/vexlor
libraries=$prefix/share/vexlor/libraries
[ -x "$bin" ] || fail "no bin/vexlor under the prefix"
[ -f "$libraries/6X10.SOL" ] || fail "no shipped libraries under share/vexlor/libraries"
# A library taken away from the prefix only: had the program reached the
# build's own libraries, it would seed this one too.
rm "$libraries/3X20.SOL"

play() {
  mkdir -p "$work/cwd"
  (cd "$work/cwd" && echo "SPACE F2 ESC" | HOME="$work/home" "$bin" --headless --data-dir "$work/data" --keys - \
    --dump "$work/out.dump") >"$work/play.log" 2>&1
}
if [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
  # A private mount table in which the build folder is an empty folder.
  export -f play; export work bin
  unshare -m bash -c "mount -t tmpfs none '$build' && play" || fail "installed headless run: $(cat "$work/play.log")"
  reach="build folder hidden"
else
  play || fail "installed headless run: $(cat "$work/play.log")"
  reach="build folder in place"
fi
grep -q '^board: ' "$work/out.dump" || fail "the installed headless run wrote no dump"
for library in "$libraries"/*.SOL; do
  board=$(basename "$library")
  cmp -s "$library" "$work/data/$board" || fail "$board was not seeded from the prefix"
done
[ ! -e "$work/data/3X20.SOL" ] || fail "3X20.SOL came from outside the prefix"
for book in "$libraries"/*.JOS; do
  [ -f "$book" ] || fail "no shipped Jostrel books under share/vexlor/libraries"
  cmp -s "$book" "$work/data/$(basename "$book")" || fail "$(basename "$book") was not seeded from the prefix"
done
version=$("$bin" --version)
[ "$version" = "vexlor $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" ] ||
  fail "installed --version says '$version'"

for size in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/org.vexlor.Vexlor.png
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  dims=$(od -An -j16 -N8 -tu1 "$icon" 2>/dev/null | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "icon ${size}x${size}: $dims"
done
gzip -t "$prefix/share/man/man6/vexlor.6.gz" || fail "no man page"
for doc in README.md HACKING.md docs/screenshot.png; do
  [ -f "$prefix/share/doc/vexlor/$doc" ] || fail "no $doc under share/doc/vexlor (the README links it)"
done
cmp -s "$prefix/share/doc/vexlor/Vexlor.doc" "$(dirname "$0")/../../Vexlor.doc" || fail "no Vexlor.doc under share/doc/vexlor"

desktop=$prefix/share/applications/org.vexlor.Vexlor.desktop
metainfo=$prefix/share/metainfo/org.vexlor.Vexlor.metainfo.xml
if ! command -v desktop-file-validate >/dev/null || ! command -v appstreamcli >/dev/null; then
  [ "$(id -u)" = 0 ] && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    desktop-file-utils appstream >/dev/null 2>&1
fi
if ! command -v desktop-file-validate >/dev/null || ! command -v appstreamcli >/dev/null; then
  echo "ok install check ($reach); SKIPPED validators (run as root or: apt-get install -y desktop-file-utils appstream)"
  exit 0
fi
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $metainfo"
grep -q "<release version=\"${version#vexlor }\"" "$metainfo" || fail "the metainfo's release is not $version"
echo "ok install check ($reach; libraries seeded from the prefix; desktop entry and metainfo valid)"
