#!/bin/bash
# The showcase player ends as the game does: the console's "quit" exits it with 0, not with an abort.
#   app_showcase_quit.sh SHOWCASE BUILDDIR OUTDIR
# Exit 77 (skipped) only when no X server can be started.
set -u
GAME=$(readlink -f "$1")
BUILD=$(readlink -f "$2")
OUT=${3:-$(mktemp -d)}
[ -f "$BUILD/rom.bin" ] || { echo "FAIL: no rom.bin in $BUILD"; exit 1; }
. "$(dirname "$0")/xserver.sh"

mkdir -p "$OUT/cwd"
start_game quit "$OUT/cwd" "$BUILD" 2
xvfb_await_window
# The player holds still through the splash, so the console gets these keys alone.
sleep 1
xdotool key grave
xdotool type --delay 60 'quit'
xdotool key Return
await_exit
[ "$RC" = 0 ] || fail "exit code $RC after quit, want 0"
echo "OK: quit in the showcase's console: exit code 0"
