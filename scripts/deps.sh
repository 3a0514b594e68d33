#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are installed.
# As root it installs what is missing; otherwise it prints the one command to run.
set -u
packages="cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev libgtest-dev libbenchmark-dev xvfb xdotool x11-apps imagemagick"
# The browser build and its test: emscripten, Chromium, Node.js with npm (a
# Node.js that brings its own npm will do), then playwright-core in tests/web.
packages="$packages emscripten chromium"
command -v node >/dev/null 2>&1 || packages="$packages nodejs"
command -v npm >/dev/null 2>&1 || packages="$packages npm"
web_test_modules() {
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
