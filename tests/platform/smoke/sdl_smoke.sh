#!/bin/bash
# Smoke run of the SDL driver in a virtual X server: the window opens, the pattern shows scaled and
# letterboxed, real key presses arrive translated, sounds at rates from 1 Hz to the largest 24-bit rate end
# after their length, and Escape ends the program with code 3. A second run without a sound device plays
# them silent, ending on time all the same.
# Exit 77 (skipped) only when no X server can be started here.
set -u
BIN=$1
OUT=${2:-$(mktemp -d)}
mkdir -p "$OUT"
rm -f "$OUT"/*.xwd "$OUT"/*.png "$OUT"/*.txt

source "${BASH_SOURCE%/*}/../../support/xvfb.sh"

xvfb_start 1024x768x24

LOG=out
fail() { echo "FAIL: $*"; echo "--- program output"; cat "$OUT/$LOG.txt"; echo "--- errors"; cat "$OUT/$LOG.err.txt"; exit 1; }

"$BIN" run --window-title=Game --window-x=0 --window-y=0 >"$OUT/out.txt" 2>"$OUT/out.err.txt" &
GPID=$!
xvfb_await_window

await() { xvfb_await_line "$OUT/$LOG.txt" "$1"; }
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
await "soundComplete 1 Hz"
escape() {
  xdotool key Escape
  xvfb_await_exit 100 "Escape did not end the program"
  [ "$RC" = 3 ] || fail "exit code $RC, want 3"
}
escape

# Each sound ends once, at its length, after its duration less one device buffer (about 23 ms, mixed ahead
# of what is heard), and within a stalled machine's slack of it.
sounds_end() {
  local rate ms line after
  for t in "22050 200" "1 1000" "50 200" "8000 200" "16777215 200"; do
    read -r rate ms <<<"$t"
    [ "$(grep -c "^soundComplete $rate Hz " "$OUT/$LOG.txt")" = 1 ] || fail "the $rate Hz sound did not end once"
    line=$(grep "^soundComplete $rate Hz " "$OUT/$LOG.txt")
    [[ "$line" =~ ^soundComplete\ $rate\ Hz\ after\ ([0-9]+)\ ms\ at\ position\ $ms$ ]] ||
      fail "the $rate Hz sound did not end at position $ms: $line"
    after=${BASH_REMATCH[1]}
    [ "$after" -ge $((ms - 30)) ] && [ "$after" -le $((ms + 5000)) ] ||
      fail "the $rate Hz sound of $ms ms ended after $after ms"
  done
  echo "$LOG: $(grep -c '^soundComplete' "$OUT/$LOG.txt") sounds ended: $(grep -o '[0-9]* Hz after [0-9]* ms' "$OUT/$LOG.txt" | tr '\n' ';')"
}

want() { grep -qxF -- "$1" "$OUT/$LOG.txt" || fail "no line \"$1\""; }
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
want "audio device yes"
sounds_end

LOG=silent
SDL_AUDIODRIVER=no_such_driver "$BIN" run --window-title=Game --window-x=0 --window-y=0 >"$OUT/silent.txt" \
  2>"$OUT/silent.err.txt" &
GPID=$!
xvfb_await_window
await "soundComplete 1 Hz"
escape
want "audio device no"
sounds_end
# One frame in 1000 s: the wait between frames still answers the system, so SIGTERM ends it at once.
LOG=slow
"$BIN" run --window-fps=0.001 >"$OUT/slow.txt" 2>"$OUT/slow.err.txt" &
GPID=$!
xvfb_await_line "$OUT/slow.txt" "frame 1 at"
sleep 0.3
kill -TERM "$GPID"
xvfb_await_exit 60 "SIGTERM did not end the program within 3 s at 0.001 frames per second"
[ "$RC" = 0 ] || fail "exit code $RC after SIGTERM, want 0"

echo "OK: window, pattern, keys, text, mouse, sounds with and without a device, exit code, and a prompt close at a low frame rate; captures in $OUT"
