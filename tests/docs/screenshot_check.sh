#!/usr/bin/env bash
# The README's picture is the game's own: the documented command remakes
# docs/screenshot.png with the same pixels.
#   screenshot_check.sh VEXLOR_BINARY
set -u
bin=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v compare >/dev/null || fail "ImageMagick's compare is needed (scripts/deps.sh test installs it)"
[ -f "$root/docs/screenshot.png" ] || fail "no docs/screenshot.png"
grep -qF '(docs/screenshot.png)' "$root/README.md" || fail "the README does not show docs/screenshot.png"
grep -qF 'scripts/screenshot.sh' "$root/README.md" || fail "the README does not give the command that remakes it"
bash "$root/scripts/screenshot.sh" "$bin" "$work/remade.png" || fail "scripts/screenshot.sh failed"
[ -s "$work/remade.png" ] || fail "scripts/screenshot.sh wrote no picture"
size=$(identify -format '%wx%h' "$work/remade.png")
[ "$size" = 640x480 ] || fail "the remade picture is $size, not 640x480"
differing=$(compare -metric AE "$root/docs/screenshot.png" "$work/remade.png" null: 2>&1)
[ "$differing" = 0 ] || fail "docs/screenshot.png differs from the remade picture in $differing pixels (run scripts/screenshot.sh)"
echo "docs/screenshot.png remade with the same $size pixels"
