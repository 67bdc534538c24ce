// The counted heap against the allocator under it, in the same run: a pair of operator new and delete
// against malloc and free.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

namespace {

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

}  // namespace
