// The kernel's cache of platform sounds, built at boot: a ROM of many empty sounds costs what they hold,
// in time and in heap, and nothing a sound of no length does not need.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "headless/HeadlessPlatform.hpp"
#include "plat/Heap.hpp"
#include "plat/MovieClip.hpp"
#include "plat/Sprite.hpp"
#include "vek/Scene.hpp"
#include "vek/VEK.hpp"
#include "vek/audio/AudioBufferCache.hpp"
#include "vek/openfl/BIOS.hpp"
#include "vek/rom/Payloads.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/rom/RomChunk.hpp"
#include "vek/tools/ByteWriter.hpp"

namespace {

// Used as the chunk count and as the divisor of the per-sound counters.
constexpr int kSounds = 100000;

// Every chunk shares one payload with no samples and is named "sound 0" to "sound 99999", so the
// cache's cost comes from the entries alone.
std::shared_ptr<vek::rom::Rom> emptySounds() {
    vek::tools::ByteWriter w;
    w.i32(vek::rom::Rom::MAGIC_NUMBER);
    w.u8(1);
    w.u24(0);
    const vek::Bytes payload = vek::rom::payload::sound(1, 8000, 8, {});
    for (int i = 0; i < kSounds; ++i)
        vek::rom::RomChunk(vek::rom::RomChunk::AUDIO, "sound " + std::to_string(i), payload).write(w);
    return vek::rom::Rom::fromBytes(w.take());
}

// The platform and kernel are built once, outside the timed loop, so each iteration times only the
// cache's construction.
void BM_AudioCacheOfEmptySounds(benchmark::State& state) {
    const auto platform = plat::headless::createPlatform();
    std::shared_ptr<vek::openfl::BIOS> bios;
    std::shared_ptr<vek::VEK> kernel;
    // The callback builds the stage tree and fills bios and kernel, which are captured by
    // reference.
    platform->start([&](plat::Stage& stage) {
        auto root = std::make_shared<plat::MovieClip>();
        stage.addChild(root);
        auto main = std::make_shared<plat::Sprite>();
        root->addChild(main);
        bios = std::make_shared<vek::openfl::BIOS>(main, false);
        vek::VEK::Config config{emptySounds(), vek::Resolution::PIXELS(256, 240), std::nullopt,
                                [] { return std::make_shared<vek::Scene>(); }};
        kernel = vek::VEK::boot(bios, std::move(config));
    });
    // Both hold the last iteration's figures when the counters are written.
    std::size_t kept = 0, peak = 0;
    for (auto _ : state) {
        // The peak is reset first, so it reflects only this construction.
        plat::heap::resetPeak();
        const std::size_t before = plat::heap::live();
        std::optional<vek::audio::AudioBufferCache> cache(std::in_place, *kernel);
        // Bytes the cache still holds once built. An example is 800000 bytes, which gives 8 bytes
        // per sound.
        kept = plat::heap::live() - before;
        peak = plat::heap::peak() - before;
        // The lookup uses the cache, so its construction cannot be dropped.
        benchmark::DoNotOptimize(cache->get("sound 0"));
        // Destroying the cache is left out of the timing.
        state.PauseTiming();
        cache.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kSounds);
    state.counters["bytes_per_sound"] = static_cast<double>(kept) / kSounds;
    // Transient heap above what stays live, such as temporaries freed during construction.
    state.counters["peak_over_kept"] = static_cast<double>(peak - kept);
    // The kernel is released before the BIOS, the reverse of the order they were made.
    kernel.reset();
    bios.reset();
}
BENCHMARK(BM_AudioCacheOfEmptySounds)->Unit(benchmark::kMillisecond);

}  // namespace
