#!/bin/bash
# The real program with a damaged rom.bin beside it (and a good one in the working directory, which must
# not be read): the error text on standard error and output, the "Error" box in the X window, and exit
# code 255 (-1) once the box is closed; without any display the same text and code at once, also for a
# folder or a FIFO named rom.bin.
# Exit 77 (skipped) only when no X server can be started.
set -u
SRC=$(readlink -f "$1")
SCREEN=$(readlink -f "$2")
OUT=${3:-$(mktemp -d)}
. "$(dirname "$0")/xserver.sh"
game_alone "$SRC"
printf 'not a zlib stream' >"$OUT/bin/rom.bin"
cp "$(dirname "$SRC")/rom.bin" "$OUT/cwd/rom.bin"
WANT="Invalid compressed ROM"

# No display at all: the box cannot show, the text and the code come at once.
(cd "$OUT/cwd" && exec env -u DISPLAY SDL_VIDEODRIVER=offscreen "$GAME" >"$OUT/out_nodisplay.txt" 2>"$OUT/err_nodisplay.txt")
RC=$?
[ "$RC" = 255 ] || fail "exit code $RC without a display, want 255"
grep -q "^Error: $WANT" "$OUT/err_nodisplay.txt" || fail "no \"Error: $WANT...\" on standard error"
grep -q "^$WANT" "$OUT/out_nodisplay.txt" || fail "the failure is not printed on standard output"
echo "no display: exit code 255, $(head -1 "$OUT/err_nodisplay.txt")"

# A folder named rom.bin: the system's reason after the path.
mv "$OUT/bin/rom.bin" "$OUT/rom.bin.file"
mkdir "$OUT/bin/rom.bin"
(cd "$OUT/cwd" && exec env -u DISPLAY SDL_VIDEODRIVER=offscreen "$GAME" >"$OUT/out_folder.txt" 2>"$OUT/err_folder.txt")
RC=$?
[ "$RC" = 255 ] || fail "exit code $RC with a folder named rom.bin, want 255"
grep -qxF "Error: Cannot read $(readlink -f "$OUT/bin")/rom.bin: Is a directory" "$OUT/err_folder.txt" || fail "no \"Cannot read ...: Is a directory\""
echo "folder named rom.bin: exit code 255, $(head -1 "$OUT/err_folder.txt")"
rmdir "$OUT/bin/rom.bin"

# A FIFO named rom.bin, with no writer: refused at once, not waited on.
mkfifo "$OUT/bin/rom.bin"
(cd "$OUT/cwd" && exec timeout 20 env -u DISPLAY SDL_VIDEODRIVER=offscreen "$GAME" >"$OUT/out_fifo.txt" 2>"$OUT/err_fifo.txt")
RC=$?
[ "$RC" = 124 ] && fail "the start waits on a FIFO named rom.bin"
[ "$RC" = 255 ] || fail "exit code $RC with a FIFO named rom.bin, want 255"
grep -qxF "Error: Cannot read $(readlink -f "$OUT/bin")/rom.bin: not a regular file" "$OUT/err_fifo.txt" || fail "no \"Cannot read ...: not a regular file\""
echo "FIFO named rom.bin: exit code 255, $(head -1 "$OUT/err_fifo.txt")"
rm "$OUT/bin/rom.bin"
mv "$OUT/rom.bin.file" "$OUT/bin/rom.bin"

# In the X window: the box titled "Error" waits for OK.
start_game x "$OUT/cwd"
for _ in $(seq 400); do grep -q "^Error: " "$OUT/err_x.txt" && break; kill -0 "$GPID" 2>/dev/null || break; sleep 0.05; done
grep -q "^Error: $WANT" "$OUT/err_x.txt" || fail "no \"Error: $WANT...\" on standard error"
if command -v xwininfo >/dev/null; then
  xvfb_close_error_box "$OUT/box"
  echo "X window: box \"Error\" closed with Enter, exit code 255"
else
  echo "NOTE: xwininfo (x11-utils) is not installed: the box cannot be found to close it; ending the game"
  kill -- "-$GPID"
  wait "$GPID" 2>/dev/null
  GPID=
fi
echo "OK: damaged rom.bin gives the error path; captures in $OUT"
