#!/usr/bin/env bash
# Builds a fuzz target with clang and runs it for a bounded time over its seed corpus.
# usage: run_fuzz.sh <source root> <fuzz build dir> <seed dir> [seconds] [target]
# target: rom_fuzz (the reader, the default) or boot_fuzz (the whole boot; VEK_BOOT_ROM names rom.bin).
# Each target wants a build dir of its own, so that both can run side by side.
# Exit codes: 0 clean, 77 skipped (no clang or libFuzzer), anything else a build failure or a finding.
set -uo pipefail
root=$1
build=$2
seeds=$3
seconds=${4:-60}
target=${5:-rom_fuzz}

cxx=$(command -v clang++ || command -v clang++-14 || true)
if [[ -z "$cxx" ]]; then
    echo "SKIPPED: clang++ not found, the fuzz run needs clang and its libFuzzer runtime"
    exit 77
fi
mkdir -p "$build"
probe="$build/probe.cpp"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe"
if ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe" -o "$build/probe" 2> "$build/probe.log"; then
    echo "SKIPPED: $cxx cannot link a libFuzzer target (is the clang runtime installed?)"
    cat "$build/probe.log"
    exit 77
fi

set -e
cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DVEK_SOURCE_DIR="$root" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$build/configure.log"
cmake --build "$build" -j 4 --target "$target" > "$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }
set +e

corpus="$build/corpus"
artifacts="$build/artifacts"
rm -rf "$artifacts"
mkdir -p "$corpus" "$artifacts"
# A boot plays hundreds of frames, so it gets longer per input and room for longer scripts of play.
extra=(-timeout=10)
[[ "$target" == boot_fuzz ]] && extra=(-timeout=60 -max_len=2048)
# Leaks count as findings; the fuzzer's own limits keep one input from eating the machine.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/$target" -max_total_time="$seconds" "${extra[@]}" -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds" > "$build/fuzz.log" 2>&1
rc=$?
grep -E "stat::number_of_executed_units|stat::new_units_added|ERROR|SUMMARY|Done|refused for the heap limit" "$build/fuzz.log"
if [[ $rc -ne 0 ]] || compgen -G "$artifacts/*" > /dev/null; then
    echo "FINDING: $target stopped with code $rc; see $build/fuzz.log"
    tail -n 60 "$build/fuzz.log"
    ls -l "$artifacts"
    exit 1
fi
echo "$target run clean"
