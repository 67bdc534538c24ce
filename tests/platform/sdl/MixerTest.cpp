#include <gtest/gtest.h>

#ifndef PLAT_NO_SDL

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "plat/Heap.hpp"
#include "sdl/Mixer.hpp"

namespace {

using plat::sdl::Mixer;
using plat::sdl::Voice;

// The device's lock as the mixer sees it: whether it is held, and the allocations made while it was, for
// which the audio thread would wait.
struct CountingLock final : plat::sdl::MixLock {
    void lock() noexcept override {
        EXPECT_FALSE(held) << "taken twice";
        held = true;
        blocksAtLock = plat::heap::allocations();
    }
    void unlock() noexcept override {
        EXPECT_TRUE(held);
        held = false;
        allocatedWhileHeld += plat::heap::allocations() - blocksAtLock;
    }
    bool held = false;
    std::size_t blocksAtLock = 0, allocatedWhileHeld = 0;
};

std::shared_ptr<Voice> voice(std::vector<std::int16_t> samples, int channels = 2, double fromRate = 1000,
                             int toRate = 1000, double startMs = 0) {
    return std::make_shared<Voice>(std::make_shared<const std::vector<std::int16_t>>(std::move(samples)), channels,
                                   fromRate, toRate, startMs);
}

// Mixes one voice alone into frames stereo frames.
std::vector<std::int16_t> mixAlone(const std::shared_ptr<Voice>& v, std::size_t frames, std::size_t chunk = 64) {
    CountingLock lock;
    Mixer m(chunk, lock);
    m.add(v);
    std::vector<std::int16_t> out(frames * 2, 99);
    m.fill(out.data(), frames);
    return out;
}

TEST(Mixer, StepsThroughASoundAtTheRatioOfTheRates) {
    // Mono goes to both sides; 22050 Hz at 44100 Hz gives halfway values between neighbours.
    auto up = voice({0, 100, 200, 300}, 1, 22050, 44100);
    EXPECT_EQ(mixAlone(up, 10, 3), (std::vector<std::int16_t>{0,   0,   50,  50,  100, 100, 150, 150, 200, 200,
                                                              250, 250, 300, 300, 300, 300, 0,   0,   0,   0}));
    EXPECT_EQ(up->played, 8u);
    EXPECT_TRUE(up->done);
    // Stereo keeps its sides; twice the output rate skips every other frame.
    auto down = voice({10, -10, 20, -20, 30, -30, 40, -40}, 2, 88200, 44100);
    EXPECT_EQ(mixAlone(down, 3), (std::vector<std::int16_t>{10, -10, 30, -30, 0, 0}));
    EXPECT_EQ(down->played, 2u);
    // A half frame and an empty sound.
    EXPECT_EQ(mixAlone(voice({1, 2, 3}, 2, 44100, 44100), 2), (std::vector<std::int16_t>{1, 2, 0, 0}));
    EXPECT_TRUE(voice({}, 1, 44100, 44100)->done);
}

TEST(Mixer, EveryRateTheRomHoldsEndsAfterItsDuration) {
    struct Case {
        double rate;
        std::size_t frames;
    };
    // From one frame a second to the 24-bit limit, on a 44.1 kHz device.
    for (const Case c : {Case{1, 2}, Case{50, 5}, Case{8000, 100}, Case{16'777'215, 100'000}}) {
        SCOPED_TRACE(c.rate);
        std::vector<std::int16_t> mono(c.frames);
        for (std::size_t i = 0; i < c.frames; ++i) mono[i] = static_cast<std::int16_t>(i % 2 ? 1000 : -1000);
        auto v = voice(mono, 1, c.rate, 44100);
        // The end falls on the first output frame at or past the sound's length.
        const auto want = static_cast<std::uint64_t>(std::ceil(static_cast<double>(c.frames) * 44100 / c.rate));
        CountingLock lock;
        Mixer m(1024, lock);
        m.add(v);
        std::vector<std::int16_t> out(2048);
        for (std::uint64_t left = want - 1; left > 0;) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, 1024));
            m.fill(out.data(), n);
            left -= n;
        }
        EXPECT_FALSE(v->done);
        EXPECT_EQ(v->played, want - 1);
        m.fill(out.data(), 1);  // the last frame: flagged as it is mixed, not a buffer later
        EXPECT_TRUE(v->done);
        EXPECT_EQ(v->played, want);
        m.fill(out.data(), 1);
        EXPECT_EQ(out[0], 0);  // silence after the end
        EXPECT_NEAR(v->positionMs(v->played), c.frames * 1000.0 / c.rate, 1000.0 / 44100);
    }
    // One frame a second, half a second in: halfway between the two frames.
    auto slow = voice({-1000, 1000}, 1, 1, 44100, 500);
    EXPECT_EQ(mixAlone(slow, 1)[0], 0);
    EXPECT_DOUBLE_EQ(slow->positionMs(0), 500);
}

TEST(Mixer, SumsVoicesSaturatingAndMarksTheEnded) {
    CountingLock lock;
    Mixer m(2, lock);  // a small sum buffer: longer fills go in steps
    auto loud = voice({30000, -30000, 30000, -30000, 30000, -30000});
    auto other = voice({-10000, 10000, 5000, -5000, 3, 4, 5, 6, 7, 8});
    auto late = voice({500, 500, -600, -600}, 2, 1000, 1000, 1);  // starts at its second frame
    m.add(loud);
    m.add(other);
    m.add(late);
    std::vector<std::int16_t> out(10, 99);
    m.fill(out.data(), 5);
    EXPECT_EQ(out, (std::vector<std::int16_t>{19400, -20600, 32767, -32768, 30003, -29996, 5, 6, 7, 8}));
    EXPECT_TRUE(loud->done && late->done);
    EXPECT_TRUE(other->done);
    EXPECT_EQ(loud->played, 3u);
    m.fill(out.data(), 1);  // all ended: silence
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
}

TEST(Mixer, RemovedVoicesStopSounding) {
    CountingLock lock;
    Mixer m(16, lock);
    auto a = voice({100, 100, 100, 100});
    auto b = voice({7, 7, 7, 7});
    m.add(a);
    m.add(b);
    m.remove(a.get());
    EXPECT_EQ(m.size(), 1u);
    std::vector<std::int16_t> out(4);
    m.fill(out.data(), 2);
    EXPECT_EQ(out, (std::vector<std::int16_t>{7, 7, 7, 7}));
    EXPECT_EQ(a->played, 0u);
}

// A refusal leaves the lock free and the voices as they were; the audio thread never waits on the heap.
TEST(Mixer, ARefusedVoiceLeavesTheListAsItWasAndTheLockFree) {
    CountingLock lock;
    std::vector<std::shared_ptr<Voice>> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(voice({1, 1, 1, 1}));
    std::vector<std::shared_ptr<Voice>> extra;  // joined with no room left
    for (int i = 0; i < 200; ++i) extra.push_back(voice({1, 1}));
    {
        Mixer m(16, lock);
        for (const auto& v : voices) m.add(v);  // the list grows several times on the way
        m.remove(voices[3].get());
        m.remove(voices[3].get());  // gone already
        EXPECT_EQ(m.size(), 39u);

        // With no room at all, voices join while the list has room for them; the one that needs a longer
        // list is refused, and the lock is free again and the mixer as it was.
        std::size_t joined = 0;
        {
            const plat::heap::Limit none(0);
            try {
                for (; joined < extra.size(); ++joined) m.add(extra[joined]);
            } catch (const plat::heap::OutOfHeap&) {}
        }
        ASSERT_LT(joined, extra.size()) << "nothing refused";
        EXPECT_FALSE(lock.held);
        EXPECT_EQ(m.size(), 39 + joined);
        EXPECT_EQ(extra[joined].use_count(), 1) << "the refused voice is kept by the mixer";
        std::vector<std::int16_t> out(2);
        m.fill(out.data(), 1);
        const auto sum = static_cast<std::int16_t>(39 + joined);
        EXPECT_EQ(out, (std::vector<std::int16_t>{sum, sum})) << "every voice but the refused one sounds";

        // Nothing the mixer does once full takes heap: a voice added in the room left, a removal, the clear.
        {
            const plat::heap::Limit none(0);
            m.remove(voices[0].get());
            m.add(extra[joined]);
            m.clear();
        }
        EXPECT_EQ(m.size(), 0u);
    }
    EXPECT_FALSE(lock.held);
    EXPECT_EQ(lock.allocatedWhileHeld, 0u);
    for (const auto& v : voices) EXPECT_EQ(v.use_count(), 1) << "a voice kept after the clear";
    for (const auto& v : extra) EXPECT_EQ(v.use_count(), 1) << "a voice kept after the clear";
}

}  // namespace

#endif
