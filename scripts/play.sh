#!/usr/bin/env bash
# Builds the game and its libraries and starts it in a window.
set -eu
cd "$(dirname "$0")/.."
bash scripts/deps.sh play
# No tests here: their packages belong to scripts/test.sh.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXLOR_TESTS=OFF >/dev/null
cmake --build build --target vexlor libraries
# The window keeps the game's files (solution libraries, RUGGED.YAR) in the
# player's data folder, seeded on start with any shipped library it lacks.
exec build/vexlor "$@"
