#!/bin/sh
# Serves a web build on a free port of this machine and runs the page check in headless Chromium.
#   tests/web/run.sh BUILD_WEB_DIR SHOTS_DIR [check.js options: --network 4g|3g --phone small --lang ja --json FILE]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
site=$(cd "$1" && pwd)
shots=$2
shift 2
[ -f "$site/index.html" ] && [ -f "$site/index.wasm" ] || { echo "web check: no web build in $site (cmake --preset web && cmake --build --preset web)" >&2; exit 1; }
command -v chromium >/dev/null || { echo "web check: chromium is missing (tools/web/setup.sh)" >&2; exit 1; }
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# Compressed where a web host would compress (tools/web/serve.py), so the sizes measured are a phone's.
/usr/bin/python3 "$here/../../tools/web/serve.py" "$site" --port "$port" --quiet >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null' EXIT INT TERM
for _ in $(seq 50); do
  /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null && break
  sleep 0.1
done
node "$here/check.js" --url "http://127.0.0.1:$port/index.html" --shots "$shots" "$@"
