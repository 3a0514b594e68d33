#!/usr/bin/env bash
# Builds the browser version and plays it in Chromium against the headless
# runner (browser_test.mjs).
#   run_browser_test.sh VEXLOR_BINARY WEB_BUILD_DIR
set -eu
bin=$1; web_build=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
[ -d "$here/node_modules/playwright-core" ] || { echo "FAIL: playwright-core is missing: run scripts/deps.sh (npm ci in tests/web)"; exit 1; }
[ -x /usr/bin/chromium ] || [ -n "${VEXLOR_CHROMIUM:-}" ] || { echo "FAIL: chromium is missing: run scripts/deps.sh"; exit 1; }
mkdir -p "$web_build"
# The page ships the libraries the normal build made beside the binary; none
# when there are none.
libraries=$(dirname "$bin")/libraries
[ -d "$libraries" ] || { libraries=$web_build/no-libraries; mkdir -p "$libraries"; }
bash "$root/scripts/build-web.sh" "$web_build" "$libraries" "$bin" >"$web_build/build.log" 2>&1 || { tail -40 "$web_build/build.log"; echo "FAIL: the browser build failed"; exit 1; }
exec node "$here/browser_test.mjs" "$bin" "$web_build/site"
