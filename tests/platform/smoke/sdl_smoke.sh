#!/bin/bash
# Smoke run of the SDL driver in a virtual X server: the window opens, the pattern shows scaled and
# letterboxed, real key presses arrive translated, a sound ends, and Escape ends the program with code 3.
# Exit 77 (skipped) only when no X server can be started here.
set -u
BIN=$1
OUT=${2:-$(mktemp -d)}
mkdir -p "$OUT"
rm -f "$OUT"/*.xwd "$OUT"/*.png "$OUT"/*.txt

source "${BASH_SOURCE%/*}/../../support/xvfb.sh"

xvfb_start 1024x768x24

fail() { echo "FAIL: $*"; echo "--- program output"; cat "$OUT/out.txt"; echo "--- errors"; cat "$OUT/err.txt"; exit 1; }

"$BIN" run --window-title=Game --window-x=0 --window-y=0 >"$OUT/out.txt" 2>"$OUT/err.txt" &
GPID=$!
xvfb_await_window

await() { xvfb_await_line "$OUT/out.txt" "$1"; }
# The frame after a change has been drawn once the one after it begins; a few tries cover the lag.
shot() {
  for _ in $(seq 10); do
    xwd -id "$W" -silent >"$OUT/$1.xwd" || fail "xwd failed"
    "$BIN" check "$OUT/$1.xwd" "$OUT/$1.png" >"$OUT/$1.txt" && { cat "$OUT/$1.txt"; return 0; }
    sleep 0.3
  done
  cat "$OUT/$1.txt"
  fail "capture $1 does not show the pattern"
}
await "frame 1 at"
shot fit768x720

# Keys: a letter, the apostrophe (must not pass for RIGHT), Right, keypad Enter, the backquote.
xdotool key --delay 50 a apostrophe Right KP_Enter grave
xdotool type --delay 80 'я'
# Letterboxed and fractional sizes.
xdotool windowsize "$W" 1000 720
await "resize 1000x720"
shot letterbox1000x720
xdotool windowsize "$W" 800 600
await "resize 800x600"
shot fractional800x600
xdotool mousemove --window "$W" 400 300 click 1 click 3
sleep 1
xdotool key Escape

xvfb_await_exit 100 "Escape did not end the program"
[ "$RC" = 3 ] || fail "exit code $RC, want 3"

want() { grep -qxF -- "$1" "$OUT/out.txt" || fail "no line \"$1\""; }
want "started"
want "resize 768x720"
want "keyDown 65"
want "text a"
want "keyUp 65"
want "keyDown 222"
want "text '"
want "keyDown 39"
want "keyDown 108"
want "keyDown 192"
want 'text `'
want "text я"
want "resize 1000x720"
want "resize 800x600"
want "mouseDown 400,300"
want "keyDown 27"
[ "$(grep -c '^mouseDown' "$OUT/out.txt")" = 1 ] || fail "a button other than the left one was reported"
grep -q '^soundComplete after [0-9]* ms at position 200$' "$OUT/out.txt" || fail "the sound did not end at 200 ms"
echo "OK: window, pattern, keys, text, mouse, sound and exit code; captures in $OUT"
