#!/bin/bash
# The kernel booted on the backend over the SDL driver in a virtual X server: the scene's pattern shows
# in the palette's colours, fitted and letterboxed; real key presses reach the scene and change it; text,
# the mouse and a sound arrive; Escape powers off with code 0, and closing the window ends with code 0.
# Exit 77 (skipped) only when no X server can be started here.
set -u
BIN=$1
OUT=${2:-$(mktemp -d)}
CLOSE=${3:-}
mkdir -p "$OUT" || { echo "FAIL: cannot make $OUT"; exit 1; }
rm -f "$OUT"/*.xwd "$OUT"/*.png "$OUT"/*.txt "$OUT"/rom.bin

source "${BASH_SOURCE%/*}/../../support/xvfb.sh"

xvfb_start 1024x768x24

RUN=1
fail() {
  echo "FAIL: $*"
  echo "--- program output (run $RUN)"; cat "$OUT/out$RUN.txt"
  echo "--- errors"; cat "$OUT/err$RUN.txt"
  exit 1
}

"$BIN" rom "$OUT/rom.bin" || { echo "FAIL: cannot write the ROM"; exit 1; }

W=
start() {
  "$BIN" run "$OUT/rom.bin" --window-x=0 --window-y=0 >"$OUT/out$RUN.txt" 2>"$OUT/err$RUN.txt" &
  GPID=$!
  xvfb_await_window
}
await() { xvfb_await_line "$OUT/out$RUN.txt" "$1"; }
finish() {
  xvfb_await_exit 100 "$1 did not end the program"
  [ "$RC" = 0 ] || fail "exit code $RC after $1, want 0"
}
# A few tries: the capture may come a frame before the change is shown.
shot() {
  for _ in $(seq 10); do
    xwd -id "$W" -silent >"$OUT/$1.xwd" || fail "xwd failed"
    "$BIN" check "$OUT/$1.xwd" "$2" "$OUT/$1.png" >"$OUT/$1.txt" && { echo "$1: $(cat "$OUT/$1.txt")"; return 0; }
    sleep 0.3
  done
  cat "$OUT/$1.txt"
  fail "capture $1 does not show the pattern"
}
want() { grep -qxF -- "$1" "$OUT/out$RUN.txt" || fail "no line \"$1\""; }

start
await "frame 1 drawn"
shot boot768x720 0
xdotool key a
await "drawn turns 1"
shot turned768x720 1
xdotool key apostrophe
xdotool type --delay 50 'я'
await "text я"
xdotool key s
await "sound ended after"
xdotool windowsize "$W" 800 600
shot turned800x600 1
xdotool mousemove --window "$W" 400 300 click 1 click 3
await "mouse up"
xdotool key Escape
finish Escape
want "booted on OpenFL"
want "key down 65"
want "text a"
want "key up 65"
want "key down 222"
want "text '"
want "text я"
want "mouse down 128,120 stored 128,120"
want "mouse up 128,120 stored 128,120"
want "poweroff"
want "exit 0"
[ "$(grep -c '^mouse down' "$OUT/out$RUN.txt")" = 1 ] || fail "a button other than the left one was reported"
# The mixer runs one device buffer (about 23 ms) ahead of what is heard; a stalled machine may be late.
ended=$(sed -n 's/^sound ended after \([0-9]*\) ms$/\1/p' "$OUT/out$RUN.txt")
[ -n "$ended" ] && [ "$ended" -ge 170 ] && [ "$ended" -le 5200 ] ||
  fail "the 0.2 s sound did not end after about 200 ms (${ended:-never})"
grep -q '^window closed' "$OUT/out$RUN.txt" && fail "poweroff returned through the loop"
echo "run 1: $(grep -E '^(sound ended|mouse down|first dt)' "$OUT/out$RUN.txt" | tr '\n' ';')"

if [ -n "$CLOSE" ]; then
  RUN=2
  start
  await "frame 1 drawn"
  "$CLOSE" "$W" || fail "cannot ask the window to close"
  finish "closing the window"
  want "window closed"
  echo "run 2: closed, exit code 0"
else
  echo "NOTE: no window closer was built (no X11 headers): the close run is left out"
fi
echo "OK: boot on the backend, pattern in the palette's colours, keys, text, mouse, sound, poweroff and close; captures in $OUT"
