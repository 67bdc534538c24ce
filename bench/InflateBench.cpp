// Inflating the game's own rom.bin, as the start does: from its bytes in memory, and from the file read
// a block at a time. The peak counter is the most the heap held above what was live before.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Main.hpp"
#include "plat/Heap.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/rom/RomFile.hpp"

namespace {

const std::filesystem::path& romFile() {
    static const std::filesystem::path path = std::filesystem::path(VEK_ROM_DIR) / Main::kRomFile;
    return path;
}

const vek::Bytes& romBytes() {
    static const vek::Bytes bytes = [] {
        std::ifstream in(romFile(), std::ios::binary);
        return vek::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

template <class F>
void inflating(benchmark::State& state, F&& inflate) {
    if (romBytes().empty()) {
        state.SkipWithError("no rom.bin in the build folder");
        return;
    }
    std::size_t image = 0;
    for (auto _ : state) {
        const auto out = inflate();
        image = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    plat::heap::resetPeak();
    const std::size_t before = plat::heap::live();
    (void)inflate();
    state.counters["peak_bytes"] = static_cast<double>(plat::heap::peak() - before);
    state.counters["image_bytes"] = static_cast<double>(image);
    state.counters["file_bytes"] = static_cast<double>(romBytes().size());
}

void BM_InflateRomFromMemory(benchmark::State& state) {
    inflating(state, [] { return vek::rom::Rom::inflate(romBytes()); });
}
BENCHMARK(BM_InflateRomFromMemory);

void BM_InflateRomFromFile(benchmark::State& state) {
    inflating(state, [] { return vek::rom::inflateRomFile(romFile()); });
}
BENCHMARK(BM_InflateRomFromFile);

// A read after the first in the same process, against zlib's uncompress into one buffer of the image's
// size, reused, timed in turn in the same run: "read_per_uncompress" should stay within 1.3.
void BM_InflateRomAgainAgainstUncompress(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    if (romBytes().empty()) {
        state.SkipWithError("no rom.bin in the build folder");
        return;
    }
    vek::Bytes buffer(vek::rom::Rom::inflate(romBytes()).size());
    double readSeconds = 0, uncompressSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            const auto image = vek::rom::Rom::inflate(romBytes());
            benchmark::DoNotOptimize(image.data());
        }
        const auto t1 = Clock::now();
        uLongf size = buffer.size();
        if (::uncompress(buffer.data(), &size, romBytes().data(), romBytes().size()) != Z_OK || size != buffer.size())
            state.SkipWithError("uncompress failed");
        benchmark::DoNotOptimize(buffer.data());
        const auto t2 = Clock::now();
        readSeconds += std::chrono::duration<double>(t1 - t0).count();
        uncompressSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["read_per_uncompress"] = uncompressSeconds > 0 ? readSeconds / uncompressSeconds : 0;
    state.counters["image_bytes"] = static_cast<double>(buffer.size());
}
BENCHMARK(BM_InflateRomAgainAgainstUncompress)->UseManualTime();

}  // namespace
