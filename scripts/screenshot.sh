#!/usr/bin/env bash
# Remakes the README's picture, docs/screenshot.png, with the game itself:
# docs/screenshot.keys played headless in an empty scratch folder.
#   scripts/screenshot.sh [VEXLOR_BINARY [OUT.png]]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(realpath "${1:-$root/build/vexlor}")
out=$(realpath -m "${2:-$root/docs/screenshot.png}")
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$work"
"$bin" --headless --keys "$root/docs/screenshot.keys" --screenshot "$out"
