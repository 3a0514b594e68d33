#!/usr/bin/env bash
# Runs one key script through `vexlor --headless` in a scratch folder and
# checks what it left against the case's expectations.
#
#   <case>.keys     the key script
#   <case>.expect   optional: lines "dump: LINE" (an exact line of the dump),
#                   "trace: LINE" (an exact line of the trace), "notrace: LINE"
#                   (a line that must not occur), "exit: N" (exit status,
#                   default 0), "file: NAME SIZE" (a file of that size in bytes)
#   <case>.dump     optional: the whole expected dump
#   <case>.trace    optional: the whole expected trace
#   <case>.files/   optional: files copied into the working folder first
set -u
bin=$1; script=$2
dir=$(dirname "$script"); case_name=$(basename "$script" .keys)
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
[ -d "$dir/$case_name.files" ] && cp -r "$dir/$case_name.files/." "$work/"
cp "$script" "$work/case.keys"
( cd "$work" && "$bin" --headless --keys case.keys --dump out.dump --trace out.trace --screenshot out.png ) >"$work/stdout" 2>"$work/stderr"
status=$?
fail=0
want_exit=0
if [ -f "$dir/$case_name.expect" ]; then
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
      "dump: "*)  grep -qxF -- "${line#dump: }" "$work/out.dump" || { echo "missing in dump: ${line#dump: }"; fail=1; } ;;
      "trace: "*) grep -qxF -- "${line#trace: }" "$work/out.trace" || { echo "missing in trace: ${line#trace: }"; fail=1; } ;;
      "notrace: "*) grep -qxF -- "${line#notrace: }" "$work/out.trace" && { echo "unexpected in trace: ${line#notrace: }"; fail=1; } ;;
      "exit: "*)  want_exit=${line#exit: } ;;
      "file: "*)  set -- ${line#file: }
                  size=$(stat -c %s "$work/$1" 2>/dev/null || echo missing)
                  [ "$size" = "$2" ] || { echo "file $1: size $size, want $2"; fail=1; } ;;
      ""|"#"*) ;;
      *) echo "bad expectation line: $line"; fail=1 ;;
    esac
  done < "$dir/$case_name.expect"
fi
[ "$status" = "$want_exit" ] || { echo "exit status $status, want $want_exit"; fail=1; }
if [ -f "$dir/$case_name.dump" ]; then
  diff -u "$dir/$case_name.dump" "$work/out.dump" || fail=1
fi
if [ -f "$dir/$case_name.trace" ]; then
  diff -u "$dir/$case_name.trace" "$work/out.trace" || fail=1
fi
if [ $fail -ne 0 ]; then
  echo "--- stderr"; cat "$work/stderr"; echo "--- trace (last 40 lines)"; tail -40 "$work/out.trace" 2>/dev/null
  exit 1
fi
echo "ok $case_name"
