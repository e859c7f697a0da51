#!/bin/sh
# Mistakes in a script stop it with exit code 2 and a message naming the line; a failed expectation
# with exit code 1. Usage: script_errors.sh GAME DATA
game=$1; data=$2
failed=0

# expect_error CODE MESSAGE: runs the script on standard input; the message must be on stderr.
expect_error() {
  rm -rf "$data" && mkdir -p "$data" || exit 2
  err=$("$game" --headless --data-dir "$data" --script - 2>&1 >/dev/null)
  code=$?
  case "$err" in
    *"$2"*) [ "$code" -eq "$1" ] && return ;;
  esac
  echo "expected exit $1 with '$2'; got exit $code: $err"
  failed=1
}

expect_error 2 '<stdin>:1: unknown command' <<'S'
bogus 1
S
expect_error 2 '<stdin>:2: frames expects N' <<'S'
frames 1
frames x
S
expect_error 2 'frames expects N' <<'S'
frames 1 2
S
expect_error 2 'wait-until expects EXPR VALUE [SECONDS]' <<'S'
wait-until scene
S
expect_error 2 'restart takes nothing after it' <<'S'
restart now
S
expect_error 2 'tap expects X Y' <<'S'
tap 1 north
S
expect_error 2 'key expects back|left|right|up|space|enter [down|up]' <<'S'
key escape
S
expect_error 2 'key expects' <<'S'
key left sideways
S
expect_error 2 "unknown pad button 'z' (dpad-left, dpad-right, dpad-up" <<'S'
pad z
S
expect_error 2 'focus expects lost|gained' <<'S'
focus away
S
expect_error 2 'finger 1 is not down' <<'S'
touch up 1
S
expect_error 2 '<stdin>:2: touch: finger 1 is already down' <<'S'
touch down 1 0 0
touch down 1 5 5
S
expect_error 2 'finger 2 is not down' <<'S'
touch down 1 0 0 up 1 move 2 0 0
S
expect_error 2 'fingers are numbered from 1' <<'S'
touch down 0 0 0
S
expect_error 2 'touch expects down|move|up FINGER' <<'S'
touch down 1
S
expect_error 2 'touch expects' <<'S'
touch press 1 0 0
S
expect_error 2 "no object 'Canvas/Nowhere'" <<'S'
wait-scene 02.Menu 5
touch down 1 Canvas/Nowhere
S
expect_error 2 'cannot click Canvas/Part1: Canvas/Setting' <<'S'
wait-scene 02.Menu 5
press MenuController.OnClickSettings
click Canvas/Part1
S
expect_error 1 "expected scene = '99'" <<'S'
expect scene 99
S
# Blocks: every `if` and `repeat-until` has its `end`, an `else` its `if`; a loop that never meets its
# condition fails when its time is up (its passes let the game run, so it does not hang).
expect_error 2 "<stdin>:1: 'if' has no 'end'" <<'S'
if scene 01.Intro
frames 1
S
expect_error 2 "<stdin>:2: 'end' without an 'if' or 'repeat-until' to close" <<'S'
frames 1
end
S
expect_error 2 "<stdin>:3: 'else' without an 'if' to belong to" <<'S'
if scene 01.Intro
else
else
end
S
expect_error 2 "<stdin>:1: 'else' without an 'if'" <<'S'
else
S
expect_error 2 'if expects EXPR VALUE' <<'S'
if scene
end
S
expect_error 2 'repeat-until expects EXPR VALUE [SECONDS]' <<'S'
repeat-until scene 02.Menu soon
end
S
expect_error 2 "<stdin>:2: unknown expression 'nothing'" <<'S'
frames 1
if nothing 1
end
S
expect_error 1 'scene stayed 02.Menu (repeated until 99)' <<'S'
wait-scene 02.Menu 5
repeat-until scene 99 0.5
end
S
expect_error 2 "include: cannot read 'no-such-file.vdi'" <<'S'
include no-such-file.vdi
S
expect_error 2 '2 queued random values were never drawn' <<'S'
rand 1 2
frames 1
S
exit $failed
