#!/bin/sh
# The web page's bench, beside the desktop build's: what a phone downloads and how long it waits,
# on a large and a small phone (the two picture densities) over a good and a weak mobile network
# (tests/web/check.js has the numbers of each), in headless Chromium, served compressed as a web host
# serves it (tools/web/serve.py).
#
#   tools/web/bench.sh [BUILD_WEB] [DESKTOP_BUILD]      (defaults: build-web, build)
#
# "first frame" is the intro's first frame, from the page's navigation start; "menu" is the menu on
# screen (its pictures are in; the intro plays 2.6 s first); "menu pictures" and "Prologue pictures"
# when those packs were in; "Start" how long the Prologue took to show after the tap on Start (a
# check taps it a few seconds after the menu shows; 0.4 s of it is the list closing); "all" adds every
# other scene's pictures and the tunes, which stream in after the menu. The weak network runs take
# a few minutes.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
site=${1:-$root/build-web}
desktop=${2:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # phone network
  "$root/tests/web/run.sh" "$site" "$work/shots-$1-$2" --phone "$1" --network "$2" --all yes --hold no --json "$work/$1-$2.json" \
    > "$work/$1-$2.log" 2>&1 || { echo "bench: the page check failed ($1 phone, $2):" >&2; tail -20 "$work/$1-$2.log" >&2; exit 1; }
}

echo "Valdorra web bench ($(basename "$site"))"
for case in "large none" "large 4g" "small 4g" "large 3g"; do
  set -- $case
  run "$1" "$2"
  /usr/bin/python3 - "$work/$1-$2.json" <<'EOF'
import json, sys
r = json.load(open(sys.argv[1]))
mb = lambda b: f"{b / 1e6:5.1f} MB"
net = {"none": "no throttling", "4g": "4G 9 Mbit/s 60 ms", "3g": "weak 1.6 Mbit/s 300 ms"}[r["network"]]
s = lambda ms: f"{ms / 1000:5.1f} s"
pics = r.get("picturesInMs", {})
print(f"  {r['phone']:5} phone, {net:24} pictures at {r['density']:g}: first frame {s(r['firstFrameMs'])} "
      f"after {mb(r['bytesAtFirstFrame'])}, menu {s(r['menuMs'])} after {mb(r['bytesAtMenu'])}, "
      f"all {mb(r['bytesAll'])} by {r['allMs'] / 1000:.0f} s")
print(f"  {'':5}        {'':24} menu pictures in at {s(pics.get('02.Menu', 0))}, Prologue pictures at "
      f"{s(pics.get('00.Prologue', 0))}; Start to the Prologue on screen {s(r['prologueWaitMs'])}")
EOF
done
wasm=$(stat -c %s "$site/index.wasm")
wasmgz=$(stat -c %s "$site/index.wasm.gz" 2>/dev/null || echo "$wasm")
echo "  code: index.wasm $(awk "BEGIN {printf \"%.2f\", $wasm / 1e6}") MB ($(awk "BEGIN {printf \"%.2f\", $wasmgz / 1e6}") MB compressed)"

# The desktop build beside it: what it installs, and its own start-up from the bench.
if [ -x "$desktop/valdorra" ] && [ -d "$desktop/assets" ]; then
  size=$(du -sb "$desktop/valdorra" "$desktop/assets" | awk '{s += $1} END {printf "%.1f", s / 1e6}')
  type=$(grep -m1 '^CMAKE_BUILD_TYPE:' "$desktop/CMakeCache.txt" 2>/dev/null | cut -d= -f2)
  echo "Desktop ($(basename "$desktop"), ${type:-?} build): executable and assets ${size} MB on disk"
  if [ -x "$desktop/valdorra_bench" ]; then
    "$desktop/valdorra_bench" --idle-seconds 1 2>/dev/null | grep 'start-up' || true
  fi
fi
