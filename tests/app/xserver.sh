# Sourced by the window tests: a virtual X server on a free display, and what every test needs from it.
# OUT must be set. Exits 77 (skipped) only when no X server can be had here.
source "${BASH_SOURCE%/*}/../support/xvfb.sh"

# A fresh output folder: the captures and logs of an earlier run go first, before the X server writes its own.
mkdir -p "$OUT"
rm -f "$OUT"/*.xwd "$OUT"/*.png "$OUT"/*.txt

xvfb_start 1280x800x24

fail() {
  echo "FAIL: $*"
  for f in "$OUT"/out*.txt "$OUT"/err*.txt; do [ -e "$f" ] && { echo "--- $f"; cat "$f"; }; done
  exit 1
}

# A copy of the game SRC in a folder of its own, $OUT/bin (the program reads rom.bin from its own folder),
# and an empty working folder $OUT/cwd. Sets GAME.
game_alone() {
  rm -rf "$OUT/bin" "$OUT/cwd"
  mkdir -p "$OUT/bin" "$OUT/cwd"
  ln -f "$1" "$OUT/bin/game" 2>/dev/null || cp "$1" "$OUT/bin/game"
  GAME=$OUT/bin/game
}

# Starts the game in its own process group: start_game NAME CWD ARGS...; sets GPID.
start_game() {
  local name=$1 cwd=$2
  shift 2
  (cd "$cwd" && exec setsid "$GAME" "$@" >"$OUT/out_$name.txt" 2>"$OUT/err_$name.txt") &
  GPID=$!
}


# Waits for the game to end; sets RC.
await_exit() { xvfb_await_exit "${1:-200}" "the game did not end"; }
