#!/bin/sh
# Sets a machine up for the web build: the desktop's packages (tools/setup.sh: the asset tools), the
# web's own (tools/web/debian-packages.txt), then the libraries built with Emscripten from Debian's
# sources (tools/web/deps.sh, cached in ~/.cache/valdorra-web). Safe to run again: with everything
# present it only checks.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
"$here/../setup.sh"
wanted=$(grep -v '^#' "$here/debian-packages.txt" | grep -v '^[[:space:]]*$')
missing=""
for p in $wanted; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
if [ -n "$missing" ]; then
  echo "web setup: installing$missing"
  if [ "$(id -u)" = 0 ]; then
    run=""
  elif command -v sudo >/dev/null 2>&1; then
    run="sudo"
  else
    echo "web setup: these Debian packages are missing and I cannot install them without root:$missing" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  if ! $run apt-get update -qq || ! $run apt-get install -y -qq $missing; then
    echo "web setup: could not install$missing (is the Debian package registry reachable?)" >&2
    exit 1
  fi
fi
exec "$here/deps.sh"
