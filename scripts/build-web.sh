#!/usr/bin/env bash
# Builds the browser version with emscripten into a static folder (index.html,
# vexlor-page.js, vexlor.js, vexlor.wasm, the service worker, the manifest and
# its icons, the manual Vexlor.doc, libraries/) that any static file server
# can serve.
#   scripts/build-web.sh [BUILD_DIR [LIBRARY_DIR [VEXLOR_BINARY]]]
# BUILD_DIR defaults to build-web; the page is in BUILD_DIR/site. LIBRARY_DIR
# holds the shipped solution libraries (*.SOL) and Jostrel books (*.JOS)
# that the page gives a player on the first visit; by default build/libraries,
# made by the normal build, when it is there. VEXLOR_BINARY, the normal build's program, draws the
# page's icons (--make-icon); by default build/vexlor when it is there.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$root/build-web}
library_dir=${2:-}
icon_maker=${3:-}
[ -z "$library_dir" ] && [ -d "$root/build/libraries" ] && library_dir=$root/build/libraries
[ -z "$icon_maker" ] && [ -x "$root/build/vexlor" ] && icon_maker=$root/build/vexlor
if [ -n "$icon_maker" ]; then
  [ -x "$icon_maker" ] || { echo "no program $icon_maker to draw the icons" >&2; exit 1; }
  icon_maker=$(cd "$(dirname "$icon_maker")" && pwd)/$(basename "$icon_maker")
fi
mkdir -p "$build_dir" && build_dir=$(cd "$build_dir" && pwd)
if [ -n "$library_dir" ]; then
  [ -d "$library_dir" ] || { echo "no library folder $library_dir" >&2; exit 1; }
  library_dir=$(cd "$library_dir" && pwd)
fi
command -v emcmake >/dev/null || { echo "emscripten is missing: run scripts/deps.sh" >&2; exit 1; }
# Debian's emscripten finds its JavaScript tools through the system's Node.js modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Its compiler cache is shipped prebuilt; a private copy keeps a non-root build working.
if [ ! -w /usr/share/emscripten/cache ] && [ -z "${EM_CACHE:-}" ]; then
  export EM_CACHE="$build_dir/em-cache"
  [ -d "$EM_CACHE" ] || cp -r /usr/share/emscripten/cache "$EM_CACHE"
fi
emcmake cmake -S "$root/web" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXLOR_ICON_MAKER="$icon_maker" >/dev/null
cmake --build "$build_dir" -j "${VEXLOR_WEB_JOBS:-2}"

# The shipped libraries and Jostrel books, listed in libraries/index.txt for the page.
site=$build_dir/site
rm -rf "$site/libraries"
if [ -n "$library_dir" ]; then
  mkdir -p "$site/libraries"
  for file in "$library_dir"/*.SOL "$library_dir"/*.JOS; do
    [ -f "$file" ] || continue
    cp "$file" "$site/libraries/"
    basename "$file" >>"$site/libraries/index.txt"
  done
fi
echo "page: $site ($(du -sk "$site" | cut -f1) KiB)"
