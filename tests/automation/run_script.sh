#!/bin/sh
# Runs one automation script with an empty settings folder: run_script.sh GAME SCRIPT DATA [OPTIONS...]
game=$1; script=$2; data=$3; shift 3
rm -rf "$data" && mkdir -p "$data" || exit 2
exec "$game" --headless --data-dir "$data" --script "$script" "$@"
