#!/bin/sh
# The game refuses bad command-line values before it starts: exit code 2 and one line on stderr
# naming the option. Usage: bad_options.sh GAME WORK
game=$1; work=$2
failed=0
rm -rf "$work" && mkdir -p "$work/folder" || exit 2

refused() {
  err=$("$game" --headless --data-dir "$work/data" "$@" 2>&1 >/dev/null </dev/null)
  code=$?
  lines=$(printf '%s\n' "$err" | wc -l)
  case "$err" in
    "$1 "*) [ "$code" -eq 2 ] && [ "$lines" -eq 1 ] && return ;;
  esac
  echo "$*: expected exit 2 and one line starting '$1'; got exit $code: $err"
  failed=1
}

refused --screen 46341x46341 --frames 1
refused --screen 720x1280junk --frames 1
refused --seed abc --frames 1
refused --frames -1
refused --script "$work/folder"
exit $failed
