#!/usr/bin/env bash
# Runs a pointer script and the key script a player would type for it
# through `vexlor --headless`, each in its own scratch folder, and checks
# that the two leave the same dump, trace and screenshot: the pointer gave
# exactly those keys.
#
#   <case>.pointer  the script with pointer tokens
#   <case>.keys     the same play by keys
#   <case>.expect   optional: "trace: TEXT" lines, a text some trace line
#                   holds (so the case shows what it is about)
#   <case>.files/   optional: files copied into both folders first
set -u
bin=$1; pointer_script=$2
dir=$(dirname "$pointer_script"); case_name=$(basename "$pointer_script" .pointer)
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail=0
for side in pointer keys; do
  mkdir "$work/$side"
  [ -d "$dir/$case_name.files" ] && cp -r "$dir/$case_name.files/." "$work/$side/"
  cp "$dir/$case_name.$side" "$work/$side/case.keys"
  ( cd "$work/$side" && "$bin" --headless --keys case.keys --dump out.dump --trace out.trace --screenshot out.png ) \
    >"$work/$side.stdout" 2>"$work/$side.stderr"
  status=$?
  [ "$status" = 0 ] || { echo "$side script: exit status $status"; cat "$work/$side.stderr"; fail=1; }
done
grep -qE '(^|[[:space:]])(CLICK|RCLICK|MCLICK|DCLICK|DRAG|WHEEL):' "$dir/$case_name.pointer" ||
  { echo "the pointer script has no pointer token"; fail=1; }
diff -u --label keys.trace --label pointer.trace "$work/keys/out.trace" "$work/pointer/out.trace" || fail=1
diff -u --label keys.dump --label pointer.dump "$work/keys/out.dump" "$work/pointer/out.dump" || fail=1
cmp -s "$work/keys/out.png" "$work/pointer/out.png" || { echo "the screenshots differ"; fail=1; }
if [ -f "$dir/$case_name.expect" ]; then
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
      "trace: "*) grep -qF -- "${line#trace: }" "$work/keys/out.trace" || { echo "missing in trace: ${line#trace: }"; fail=1; } ;;
      ""|"#"*) ;;
      *) echo "bad expectation line: $line"; fail=1 ;;
    esac
  done < "$dir/$case_name.expect"
fi
[ $fail -eq 0 ] && echo "ok $case_name"
exit $fail
