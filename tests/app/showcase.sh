#!/bin/bash
# The README's pictures from the real window under a virtual X server: a room fight and the boss fight.
#   showcase.sh SHOWCASE APP_SCREEN BUILDDIR OUTDIR [SEED]
set -u
SHOWCASE=$1 SCREEN=$2 BUILD=$3 DEST=$4 SEED=${5:-2}
OUT=$(mktemp -d)
source "${BASH_SOURCE%/*}/../support/xvfb.sh"
fail() { echo "FAIL: $*"; cat "$OUT/out.txt" "$OUT/err.txt"; exit 1; }

xvfb_start 1024x768x24
"$SHOWCASE" "$BUILD" "$SEED" --window-x=0 --window-y=0 >"$OUT/out.txt" 2>"$OUT/err.txt" &
GPID=$!
xvfb_await_window
mkdir -p "$DEST"
for moment in fight boss; do
  # The whole dungeon can take a few minutes of play; the player holds still for three seconds.
  for _ in $(seq 1500); do grep -q "^shot $moment" "$OUT/out.txt" && break; kill -0 "$GPID" || break; sleep 0.2; done
  xvfb_await_line "$OUT/out.txt" "shot $moment"
  sleep 0.3
  xwd -id "$W" -silent >"$OUT/$moment.xwd" || fail "xwd failed"
  "$SCREEN" png "$OUT/$moment.xwd" "$DEST/$moment.png" || fail "cannot convert the $moment dump"
  echo "wrote $DEST/$moment.png"
done
