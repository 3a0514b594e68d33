#!/usr/bin/env bash
# Builds the game and starts it in a window.
set -eu
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target vexlor
exec build/vexlor "$@"
