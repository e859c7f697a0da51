#!/bin/sh
# CTest's web.page: skipped (77) when there is no web build and none is required.
#   ctest_page.sh BUILD_WEB SHOTS required|optional
set -eu
if [ ! -f "$1/index.wasm" ] || [ ! -f "$1/packs.js" ]; then
  if [ "$3" = required ]; then
    echo "web test: no web build in $1 (cmake --preset web && cmake --build --preset web)" >&2
    exit 1
  fi
  echo "web test: no web build in $1; skipped"
  exit 77
fi
if ! command -v chromium >/dev/null 2>&1; then
  [ "$3" = required ] && { echo "web test: chromium is missing (tools/web/setup.sh)" >&2; exit 1; }
  echo "web test: chromium is missing; skipped"
  exit 77
fi
exec "$(dirname "$0")/run.sh" "$1" "$2"
