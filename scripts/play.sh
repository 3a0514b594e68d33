#!/usr/bin/env bash
# Builds the game and its libraries and starts it in a window.
set -eu
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target vexlor libraries
# The game's files (solution libraries, RUGGED.YAR) live in the player's data
# folder, seeded on start with any shipped library it lacks.
exec build/vexlor --data-dir "${XDG_DATA_HOME:-$HOME/.local/share}/vexlor" "$@"
