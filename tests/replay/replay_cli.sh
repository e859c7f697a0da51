#!/bin/sh
# Replays on the real game, through its command line: a recorded automation run replays to the same
# digest (from a fresh settings folder and from the one it left), a tampered file ends in another
# state, malformed files are refused with one line, and a file of another build says which commit to
# check out. Usage: replay_cli.sh GAME SCRIPT WORK
game=$1; script=$2; work=$3
failed=0
rm -rf "$work" && mkdir -p "$work/data" || exit 2
fail() { echo "FAIL: $*"; failed=1; }

# Runs the game; sets $code, $out (standard output) and $err (standard error).
run() {
  "$game" "$@" >"$work/out" 2>"$work/err" </dev/null
  code=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

# Recorded, then replayed: the digests are equal. The second recording starts from the stored
# settings the first one left, which its header carries.
for take in fresh stored; do
  run --headless --data-dir "$work/data" --script "$script" --record "$work/$take.vdr"
  [ "$code" -eq 0 ] || fail "recording ($take) exited $code: $err"
  recorded=$(printf '%s\n' "$out" | tail -n 1)
  case "$recorded" in digest\ *) ;; *) fail "the recording ($take) did not end with a digest: $recorded" ;; esac
  [ "$(tail -n 1 "$work/$take.vdr")" = "$recorded" ] || fail "the file ($take) does not end with the printed digest"
  run --replay "$work/$take.vdr"
  [ "$code" -eq 0 ] || fail "replay ($take) exited $code: $err"
  [ "$out" = "$recorded" ] || fail "replay ($take) printed '$out', the recording '$recorded'"
done
grep -q '^pref int Mode 1$' "$work/stored.vdr" || fail "the second recording does not start with the stored mode"
grep -q '^pref ' "$work/fresh.vdr" && fail "the first recording starts with settings it never had"

# A window (SDL's dummy video driver: no display needed) measures its frames; the recording keeps
# every duration that is not 1/60 s, and the headless replay ends in the same state.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --frames 120 --data-dir "$work/window" \
  --record "$work/window.vdr" >"$work/out" 2>"$work/err" </dev/null
code=$?
if [ "$code" -eq 0 ]; then
  grep -q '^[0-9]* dt ' "$work/window.vdr" || fail "the window's frame durations are not in its recording"
  recorded=$(tail -n 1 "$work/out")
  run --replay "$work/window.vdr"
  [ "$code" -eq 0 ] && [ "$out" = "$recorded" ] || fail "window replay: exit $code, '$out', recorded '$recorded': $err"
else
  echo "note: no window with SDL's dummy driver here (exit $code), its recording is not checked: $(cat "$work/err")"
fi

# Tampered: without the music volume's slide the replay ends in another state, and says so with
# both digests.
grep -v ' run slide ' "$work/fresh.vdr" >"$work/tampered.vdr"
run --replay "$work/tampered.vdr"
[ "$code" -eq 1 ] || fail "a tampered replay exited $code (expected 1): $err"
case "$err" in *"ended in another state"*"recorded digest"*"replayed digest"*) ;; *) fail "tampered: $err" ;; esac
# Every touch moved off the screen: the settings never open, so the recorded slide cannot be made.
sed -E 's/^([0-9]+ (down|move|up) [0-9]+) [^ ]+ /\1 5000 /' "$work/fresh.vdr" >"$work/tampered.vdr"
run --replay "$work/tampered.vdr"
[ "$code" -eq 1 ] || fail "touches moved away: exit $code (expected 1): $err"
case "$err" in *"the recorded command 'slide "*"is not shown"*"ended in another state"*) ;; *) fail "touches moved away: $err" ;; esac

# Malformed files: exit 2, one line naming the file, no crash.
malformed() {
  label=$1
  run --replay "$work/bad.vdr"
  lines=$(printf '%s\n' "$err" | wc -l)
  case "$err" in
    "valdorra: $work/bad.vdr"*) [ "$code" -eq 2 ] && [ "$lines" -eq 1 ] && return ;;
  esac
  fail "$label: expected exit 2 and one line naming the file; got exit $code: $err"
}
: >"$work/bad.vdr"; malformed "an empty file"
head -c 3000 /dev/urandom >"$work/bad.vdr"; malformed "random bytes"
head -n 4 "$work/fresh.vdr" >"$work/bad.vdr"; malformed "a header cut short"
sed '12a 170 hover 0 0 0' "$work/fresh.vdr" >"$work/bad.vdr"; malformed "an unknown event"
sed '12a 3 down 0 0 0' "$work/fresh.vdr" >"$work/bad.vdr"; malformed "a frame going backwards"
sed '12a 170 down 0 nan 0' "$work/fresh.vdr" >"$work/bad.vdr"; malformed "a point that is not a number"
sed '12a 170 run screenshot /tmp/valdorra-replay-test.png' "$work/fresh.vdr" >"$work/bad.vdr"; malformed "a command no recording keeps"
sed '12a 99999999999 tick' "$work/fresh.vdr" >"$work/bad.vdr"; malformed "a frame past a day"
sed '$d' "$work/fresh.vdr" >"$work/bad.vdr"; malformed "an end without its digest"
sed 's/^seed .*/seed -4/' "$work/fresh.vdr" >"$work/bad.vdr"; malformed "a negative seed"

# Another build: one line naming the build and its commit, exit 3; --any-build plays it (the same
# game, so the same end).
sed 's/^build .*/build 0123456789abcdef 0badc0ffee00/' "$work/fresh.vdr" >"$work/other.vdr"
run --replay "$work/other.vdr"
lines=$(printf '%s\n' "$err" | wc -l)
[ "$code" -eq 3 ] && [ "$lines" -eq 1 ] || fail "another build: expected exit 3 and one line; got $code: $err"
case "$err" in *0123456789abcdef*0badc0ffee00*) ;; *) fail "another build: the message names neither: $err" ;; esac
sed 's/^valdorra-replay 1$/valdorra-replay 2/' "$work/fresh.vdr" >"$work/bad.vdr"
run --replay "$work/bad.vdr"
[ "$code" -eq 3 ] || fail "another format version: expected exit 3; got $code: $err"
run --replay "$work/other.vdr" --any-build
[ "$code" -eq 0 ] && [ "$out" = "$(tail -n 1 "$work/fresh.vdr")" ] || fail "--any-build: exit $code, '$out': $err"

# A run cut short (as by a crash): no end; it replays to a second past its last line.
grep -v -e '^end ' -e '^digest ' "$work/fresh.vdr" | head -c -7 >"$work/cut.vdr"
run --replay "$work/cut.vdr"
[ "$code" -eq 0 ] || fail "a run cut short: exit $code: $err"
case "$err" in *"cut short"*) ;; *) fail "a run cut short is not said to be: $err" ;; esac

# The options: a replay takes no script, and --record needs a file it can write.
run --replay "$work/fresh.vdr" --script "$script"
[ "$code" -eq 2 ] || fail "--replay with --script: exit $code"
run --headless --frames 1 --data-dir "$work/data" --record "$work/no/such/folder/x.vdr"
[ "$code" -eq 1 ] || fail "--record into a missing folder: exit $code: $err"
for args in "--record $work" "--replay $work" "--any-build --headless" "--record"; do
  run $args
  lines=$(printf '%s\n' "$err" | wc -l)
  [ "$code" -eq 2 ] && [ "$lines" -eq 1 ] || fail "$args: expected exit 2 and one line; got $code: $err"
done
exit $failed
