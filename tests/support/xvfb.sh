# Sourced by the window tests. xvfb_start SCREEN starts a virtual X server on a display number it picks
# itself (so tests running side by side never share one), waits until it is ready and exports DISPLAY.
# On exit the program under test ($GPID, with its process group when it has one: a message box is drawn by
# a child of the game) and the X server are ended. Exits 77 (skipped) only when no X server can be had here.
XPID=
GPID=
xvfb_cleanup() {
  if [ -n "$GPID" ]; then kill -- "-$GPID" 2>/dev/null || kill "$GPID" 2>/dev/null; fi
  if [ -n "$XPID" ]; then kill "$XPID" 2>/dev/null; fi
}
trap xvfb_cleanup EXIT

xvfb_start() {
  local screen=${1:-1024x768x24} tool n
  for tool in Xvfb xdotool xwd; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
  done
  : >"$OUT/display.txt"
  Xvfb -displayfd 3 -screen 0 "$screen" -noreset 3>"$OUT/display.txt" >"$OUT/xvfb.txt" 2>&1 &
  XPID=$!
  for _ in $(seq 200); do
    n=$(head -n 1 "$OUT/display.txt")
    [ -n "$n" ] && break
    kill -0 "$XPID" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$n" ] || { echo "SKIPPED: Xvfb did not start"; cat "$OUT/xvfb.txt"; exit 77; }
  export DISPLAY=":$n"
  export SDL_AUDIODRIVER=dummy
  # Libraries SDL loads (D-Bus, the GL driver) keep small buffers to the end, which the leak checker would
  # count against the exit code; the program's own memory is checked by the headless tests.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  # Cyrillic typed by xdotool arrives whole only with a Russian layout beside the US one.
  if command -v setxkbmap >/dev/null; then setxkbmap -layout us,ru; fi
}

# The window titled Game of the program $GPID, once it shows: sets W and gives it the keyboard focus.
# Keys sent before the window is mapped are lost without an error, so every test waits here first.
xvfb_await_window() {
  W=
  for _ in $(seq 400); do
    W=$(xdotool search --onlyvisible --name '^Game$' 2>/dev/null | head -1)
    [ -n "$W" ] && break
    kill -0 "$GPID" 2>/dev/null || fail "the program ended before its window showed"
    sleep 0.05
  done
  [ -n "$W" ] || fail "no window titled Game"
  xdotool windowfocus --sync "$W"
}

# Waits for a line of FILE that begins with TEXT: up to 20 s, as a loaded machine is slow to draw its
# first frame. The sourcing script defines fail.
xvfb_await_line() {
  local file=$1 text=$2
  for _ in $(seq 400); do grep -q "^$text" "$file" && return 0; sleep 0.05; done
  fail "no line \"$text\""
}

# Waits for the program $GPID to end, TRIES times 0.05 s; fails with WHY if it does not. Sets RC, clears GPID.
xvfb_await_exit() {
  local tries=$1 why=$2
  for _ in $(seq "$tries"); do kill -0 "$GPID" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$GPID" 2>/dev/null && fail "$why"
  wait "$GPID"
  RC=$?
  GPID=
}

# The message box titled Error that the game $GPID shows on a failure (needs xwininfo): waited for up to
# 10 s, dumped to CAPTURE.xwd and, with the screen tool $SCREEN, CAPTURE.png, then closed with Enter.
# Fails unless the game is still running until then and ends with 255 after it; sets RC.
xvfb_close_error_box() {
  local capture=$1 mb=
  for _ in $(seq 200); do
    mb=$(xwininfo -name Error 2>/dev/null | awk '/Window id:/{print $4}')
    [ -n "$mb" ] && break
    sleep 0.05
  done
  [ -n "$mb" ] || fail "no window titled Error"
  sleep 0.5
  xwd -id "$mb" -silent >"$capture.xwd" && "$SCREEN" png "$capture.xwd" "$capture.png" >/dev/null
  kill -0 "$GPID" 2>/dev/null || fail "the game ended before the box was closed"
  xdotool windowfocus --sync "$mb"
  xdotool key Return
  xvfb_await_exit 200 "the game did not end"
  [ "$RC" = 255 ] || fail "exit code $RC after the box, want 255"
}
