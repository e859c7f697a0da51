#!/bin/sh
# CI's web step (.ci/run calls it after the desktop tests): the web build and its page check in
# headless Chromium, on a machine where tools/web/setup.sh has left the web libraries in its cache
# (~/.cache/valdorra-web). Elsewhere it says so and does nothing, so CI stays as fast as the desktop
# tests: a fresh machine gets the web build from tools/web/setup.sh, which takes several minutes.
#
# It reuses the desktop build's rendered pictures and tunes (build/assets: the same sources and
# tools), and the pictures and fonts made for the page are cached by content (tools/web/pack.py),
# so what it adds is the compile of the code for the browser and the check itself.
set -eu
cd "$(dirname "$0")/../.."
cache=${VALDORRA_WEB_CACHE:-$HOME/.cache/valdorra-web}
if [ ! -f "$cache/prefix/.complete" ] || ! command -v emcc >/dev/null 2>&1 || ! command -v chromium >/dev/null 2>&1; then
  echo "web ci: no web libraries cached in $cache (or no emcc, chromium): the web build is not checked here (tools/web/setup.sh sets it up)"
  exit 0
fi
# The libraries may be of older package versions: deps.sh only checks when they are current.
tools/web/deps.sh
if [ -d build/assets ] && [ ! -d build-web/assets ]; then
  mkdir -p build-web
  cp -a build/assets build-web/assets
fi
cmake --preset web
cmake --build --preset web
ctest --test-dir build -L web --output-on-failure -C Debug
