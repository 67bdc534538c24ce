// The counted heap against the allocator under it, in the same run: a pair of operator new and delete
// against malloc and free; a large release on a fragmented heap, its pages given back, against the same
// release of malloc's blocks; and the ROM whose replaced tileset of millions of tiles is such a release.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "plat/Heap.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/rom/RomChunk.hpp"
#include "vek/tools/ByteWriter.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

std::size_t resident() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, pages = 0;
    statm >> size >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

void BM_CountedNewDeletePair(benchmark::State& state) {
    for (auto _ : state) {
        void* p = ::operator new(64);
        benchmark::DoNotOptimize(p);
        ::operator delete(p);
    }
}
BENCHMARK(BM_CountedNewDeletePair);

void BM_PlainMallocFreePair(benchmark::State& state) {
    for (auto _ : state) {
        void* p = std::malloc(64);
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}
BENCHMARK(BM_PlainMallocFreePair);

// 8 M blocks of 100 bytes, one in 64 kept, then 400 MiB more of them made and freed: the seconds the
// free of the 400 MiB takes, with the give-back after it on the counted heap.
struct Blocks {
    void* (*take)(std::size_t);
    void (*give)(void*);
    void (*after)();  // what follows a large release
};

double fragmentedRelease(const Blocks& b) {
    constexpr std::size_t kBlocks = 8'000'000, kKeepEvery = 64, kBlock = 100;
    constexpr std::size_t kMore = (std::size_t{400} << 20) / kBlock;
    std::vector<void*> kept, made(kBlocks);
    kept.reserve(kBlocks / kKeepEvery + 1);
    for (void*& p : made) p = b.take(kBlock);
    for (std::size_t i = 0; i < kBlocks; ++i) {
        if (i % kKeepEvery == 0) {
            kept.push_back(made[i]);
        } else {
            b.give(made[i]);
        }
    }
    b.after();
    made.assign(kMore, nullptr);
    for (void*& p : made) p = b.take(kBlock);
    const auto t0 = Clock::now();
    for (void* p : made) b.give(p);
    b.after();
    const double seconds = since(t0);
    for (void* p : kept) b.give(p);
    b.after();
    return seconds;
}

void BM_FragmentedRelease(benchmark::State& state) {
    const Blocks counted{[](std::size_t n) { return ::operator new(n); }, [](void* p) { ::operator delete(p); },
                         [] { plat::heap::giveBack(); }};
    const Blocks plain{std::malloc, std::free, [] {}};
    double countedSeconds = 0, plainSeconds = 0;
    std::size_t trims = 0;
    for (auto _ : state) {
        const std::size_t before = plat::heap::giveBacks();
        countedSeconds = fragmentedRelease(counted);
        trims = plat::heap::giveBacks() - before;
        plainSeconds = fragmentedRelease(plain);
        state.SetIterationTime(countedSeconds);
    }
    state.counters["counted_s"] = countedSeconds;
    state.counters["plain_s"] = plainSeconds;
    // Within 5, with a handful of give-backs in all.
    state.counters["counted_per_plain"] = countedSeconds / plainSeconds;
    state.counters["give_backs"] = static_cast<double>(trims);
}
BENCHMARK(BM_FragmentedRelease)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A tileset of 7 M one-pixel tiles, a chunk after it, and a later tileset of the same name that replaces
// it: the reader gives its pages back a handful of times, not once for every 16 MiB.
void BM_FragmentingRom(benchmark::State& state) {
    using vek::rom::RomChunk;
    const auto tileset = [](vek::tools::ByteWriter& w, std::int32_t count) {
        vek::tools::ByteWriter p;
        p.u8(1);
        p.u8(1);
        p.i32(count);
        p.bytes(vek::Bytes(std::size_t(count), 1));
        RomChunk(RomChunk::TILESET, "t", p.take()).write(w);
    };
    vek::tools::ByteWriter w;
    w.i32(vek::rom::Rom::MAGIC_NUMBER);
    w.u8(1);
    w.u24(0);
    tileset(w, 7'000'000);
    RomChunk(RomChunk::DATA, "after", vek::Bytes(1000, 1)).write(w);
    tileset(w, 1);
    const vek::Bytes image = w.take();
    std::size_t trims = 0, grew = 0, counted = 0;
    for (auto _ : state) {
        const std::size_t before = plat::heap::giveBacks(), residentBefore = resident(), live = plat::heap::live();
        const auto t0 = Clock::now();
        const std::shared_ptr<vek::rom::Rom> rom = vek::rom::Rom::fromBytes(image);
        state.SetIterationTime(since(t0));
        trims = plat::heap::giveBacks() - before;
        grew = resident() - std::min(resident(), residentBefore);
        counted = plat::heap::live() - live;
    }
    state.counters["give_backs"] = static_cast<double>(trims);
    // What the read left resident, against what it counts: within a give-back step.
    state.counters["resident_MB"] = static_cast<double>(grew) / 1e6;
    state.counters["counted_MB"] = static_cast<double>(counted) / 1e6;
}
BENCHMARK(BM_FragmentingRom)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
