#!/bin/sh
# Sets a machine up for the web build: the desktop's packages (tools/setup.sh: the asset tools), the
# web's own (tools/web/debian-packages.txt), then the libraries built with Emscripten from Debian's
# sources (tools/web/deps.sh, cached in ~/.cache/valdorra-web). Safe to run again: with everything
# present it only checks.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
"$here/../setup.sh"
"$here/../setup.sh" "$here/debian-packages.txt"
exec "$here/deps.sh"
