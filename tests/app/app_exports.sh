#!/bin/bash
# The program exports the two 32-bit words that ask laptop graphics drivers for the discrete GPU, both 1:
# read from its dynamic symbol table and its data, without running it.
set -u
GAME=$(readlink -f "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
for name in NvOptimusEnablement AmdPowerXpressRequestHighPerformance; do
  # Num: Value Size Type Bind Vis Ndx Name
  line=$(readelf -W --dyn-syms "$GAME" | awk -v n="$name" '$8 == n')
  [ -n "$line" ] || fail "$name is not among the program's dynamic symbols"
  read -r _ value size type bind vis ndx _ <<<"$line"
  [ "$size $type $bind $vis" = "4 OBJECT GLOBAL DEFAULT" ] || fail "$name is \"$size $type $bind $vis\", want a 4-byte global object"
  [ "$ndx" != UND ] || fail "$name is not defined by the program"
  bytes=$(objdump -s --start-address=0x$value --stop-address=$((0x$value + 4)) "$GAME" | awk '/^ [0-9a-f]+ /{print $2; exit}')
  [ "$bytes" = 01000000 ] || fail "$name holds the bytes \"$bytes\", want 01000000"
  echo "$name: exported, 4 bytes, 1"
done
