#!/bin/bash
# The real program with a rom.bin that boots but cannot go on: errors that leave an input event and a
# frame reach the same guard as a boot failure. The ROM has no game font, so the backquote's console
# fails in the key's text event ("No default font"); and no menu logo, so typing the instructions' word
# fails in the frame that runs its action. Each gives the text on standard output, the "Error" box, and
# exit code 255 (-1) once the box is closed. Exit 77 (skipped) only when no X server can be started.
set -u
SRC=$(readlink -f "$1")
SCREEN=$(readlink -f "$2")
OUT=${3:-$(mktemp -d)}
. "$(dirname "$0")/xserver.sh"
game_alone "$SRC"
"$SCREEN" nofont "$OUT/bin/rom.bin" >/dev/null || fail "cannot write the rom"
command -v xwininfo >/dev/null || { echo "SKIPPED: xwininfo (x11-utils) is not installed: the box cannot be closed"; exit 77; }

# expect_box NAME TEXT: the box titled "Error" shows for TEXT; closed with Enter, the game ends with 255.
expect_box() {
  local name=$1 want=$2
  for _ in $(seq 400); do grep -q "^Error: " "$OUT/err_$name.txt" && break; kill -0 "$GPID" 2>/dev/null || break; sleep 0.05; done
  grep -q "^Error: $want\$" "$OUT/err_$name.txt" || fail "no \"Error: $want\" on standard error"
  grep -q "^$want\$" "$OUT/out_$name.txt" || fail "the error is not printed on standard output"
  xvfb_close_error_box "$OUT/box_$name"
  echo "$name: box \"Error\" with \"$want\", exit code 255"
}

start_game key "$OUT/cwd"
xvfb_await_window
sleep 0.5
xdotool key grave
expect_box key "No default font"

if ! command -v setxkbmap >/dev/null; then
  echo "NOTE: setxkbmap is not installed (needed to type Russian): the error from a frame is left to the headless tests"
  echo "OK: an error from a key's text event reaches the guard; captures in $OUT"
  exit 0
fi
start_game frame "$OUT/cwd"
xvfb_await_window
sleep 0.5
xdotool type --delay 60 'понятно'
expect_box frame "No sprite \"logo\" in the ROM"
echo "OK: errors from a key's text event and from a frame reach the guard; captures in $OUT"
