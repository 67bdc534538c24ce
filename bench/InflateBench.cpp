// Inflating the game's own rom.bin, as the start does: from its bytes in memory, and from the file read
// a block at a time. The peak counter is the most the heap held above what was live before.
#include <benchmark/benchmark.h>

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

}  // namespace
