#!/bin/sh
# Installs the Debian packages the game needs (tools/debian-packages.txt, or the list given, as
# tools/web/setup.sh gives the web's) when they are missing. Safe to run again: with everything
# present it only checks.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
list=${1:-$here/debian-packages.txt}
wanted=$(grep -v '^#' "$list" | grep -v '^[[:space:]]*$')
missing=""
for p in $wanted; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
echo "setup: installing$missing"
if [ "$(id -u)" = 0 ]; then
  run=""
elif command -v sudo >/dev/null 2>&1; then
  run="sudo"
else
  echo "setup: these Debian packages are missing and I cannot install them without root:$missing" >&2
  echo "setup: ask an administrator to run: apt-get install$missing" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! $run apt-get update -qq || ! $run apt-get install -y -qq $missing; then
  echo "setup: could not install$missing (is the Debian package registry reachable?)" >&2
  exit 1
fi
