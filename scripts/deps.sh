#!/usr/bin/env bash
# Makes sure the Debian packages a task needs are installed.
#   scripts/deps.sh [play|test]     (default: test)
# play: building the game and playing it. test: that plus every test's tools.
# As root it installs what is missing; otherwise it prints the one command to run.
set -u
task=${1:-test}
packages="cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev"
if [ "$task" = test ]; then
  # Unit tests; the window check under Xvfb (xdotool types, xprop reads the
  # icon, ImageMagick captures and compares); the install check's validators.
  packages="$packages libgtest-dev xvfb xdotool x11-utils imagemagick desktop-file-utils appstream"
  # The browser build and its test: emscripten, Chromium, Node.js with npm (a
  # Node.js that brings its own npm will do), then playwright-core in tests/web.
  packages="$packages emscripten chromium"
  command -v node >/dev/null 2>&1 || packages="$packages nodejs"
  command -v npm >/dev/null 2>&1 || packages="$packages npm"
elif [ "$task" != play ]; then
  echo "usage: scripts/deps.sh [play|test]" >&2
  exit 2
fi
web_test_modules() {
  [ "$task" = test ] || return 0
  local dir; dir="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  [ -d "$dir/node_modules/playwright-core" ] && [ "$dir/node_modules" -nt "$dir/package-lock.json" ] && return 0
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) || { echo "npm ci failed in $dir" >&2; return 1; }
}
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -z "$missing" ]; then web_test_modules; exit; fi
if [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing >/dev/null || {
    echo "apt-get install failed for:$missing" >&2; exit 1; }
  web_test_modules
else
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get install -y$missing" >&2
  exit 1
fi
