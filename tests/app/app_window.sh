#!/bin/bash
# The real program in a window: started from another folder with no options, it shows the 768 x 720
# window; typed through xdotool it goes from the instructions to the menu, the game, the pause menu and
# the console, each screen the same as the game run headless shows; the console's "quit" ends it with 0.
# A "--window-width" option changes the window. Exit 77 (skipped) only when no X server can be started.
set -u
GAME=$(readlink -f "$1")
SCREEN=$(readlink -f "$2")
OUT=${3:-$(mktemp -d)}
mkdir -p "$OUT/cwd"
ROMDIR=$(dirname "$GAME")
[ -f "$ROMDIR/rom.bin" ] || { echo "FAIL: no rom.bin beside $GAME"; exit 1; }
. "$(dirname "$0")/xserver.sh"
command -v setxkbmap >/dev/null || { echo "SKIPPED: setxkbmap is not installed (needed to type Russian)"; exit 77; }
setxkbmap -layout us,ru

# The screens the headless run shows after the same keys.
ref() {
  local name=$1
  shift
  "$SCREEN" reference "$ROMDIR" "$OUT/ref_$name.png" "$@" >"$OUT/ref_$name.txt" || { cat "$OUT/ref_$name.txt"; fail "reference $name"; }
}
ref instructions
ref menu "type:понятно"
ref game "type:понятно" "type:играть"
ref pause "type:понятно" "type:играть" "key:escape"
ref console "type:понятно" "type:играть" "key:escape" 'type:`' "type:about" "key:enter"

# expect NAME FROM TO: the window shows the frame of ref_NAME in those rows (a few tries cover the lag).
expect() {
  local name=$1 from=$2 to=$3
  for _ in $(seq 30); do
    xwd -id "$W" -silent >"$OUT/$name.xwd" 2>/dev/null &&
      "$SCREEN" frame "$OUT/$name.xwd" "$OUT/$name.png" >"$OUT/$name.txt" &&
      "$SCREEN" same "$OUT/$name.png" "$OUT/ref_$name.png" "$from" "$to" >>"$OUT/$name.txt" && {
      echo "$name: $(tail -1 "$OUT/$name.txt")"
      return 0
    }
    sleep 0.3
  done
  cat "$OUT/$name.txt"
  fail "the window does not show the $name screen"
}

# No options, another working directory: rom.bin still comes from beside the program.
start_game plain "$OUT/cwd"
xvfb_await_window
geom=$(xdotool getwindowgeometry "$W" | awk '/Geometry/{print $2}')
[ "$geom" = 768x720 ] || fail "window is $geom, want 768x720"
echo "window: Game, $geom"
# Rows above the typed line, which blinks.
expect instructions 0 224
xdotool type --delay 60 'понятно'
# The logo's torches flicker: the words only.
expect menu 112 224
xdotool type --delay 60 'играть'
# The dungeon is new every game, and an upper door's word stands just below the hearts: the hearts only.
expect game 0 16
xdotool key Escape
expect pause 0 224
xdotool key grave
xdotool type --delay 60 'about'
xdotool key Return
expect console 0 224
xdotool type --delay 60 'quit'
xdotool key Return
await_exit
[ "$RC" = 0 ] || fail "exit code $RC after quit, want 0"
echo "quit: exit code 0"

# A window option.
start_game wide "$OUT/cwd" --window-width=1024
xvfb_await_window
geom=$(xdotool getwindowgeometry "$W" | awk '/Geometry/{print $2}')
[ "$geom" = 1024x720 ] || fail "window is $geom with --window-width=1024"
echo "window: Game, $geom with --window-width=1024"
sleep 1.5
xdotool key grave
xdotool type --delay 60 'quit'
xdotool key Return
await_exit
[ "$RC" = 0 ] || fail "exit code $RC after quit, want 0"
echo "OK: screens, typing, console quit and window option; captures in $OUT"
