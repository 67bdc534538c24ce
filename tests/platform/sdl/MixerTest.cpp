#include <gtest/gtest.h>

#ifndef PLAT_NO_SDL

#include <memory>
#include <stdexcept>
#include <vector>

#include "sdl/Mixer.hpp"

namespace {

using plat::sdl::Mixer;
using plat::sdl::Voice;

std::shared_ptr<Voice> voice(std::vector<std::int16_t> stereo, std::size_t pos = 0) {
    auto v = std::make_shared<Voice>();
    v->frames = stereo.size() / 2;
    v->pcm = std::make_shared<const std::vector<std::int16_t>>(std::move(stereo));
    v->pos = pos;
    v->done = pos >= v->frames;
    return v;
}

TEST(Resample, MonoGoesToBothSidesAtTheDeviceRate) {
    // 4 frames at 22050 Hz become 8 at 44100 Hz, halfway values between neighbours.
    const auto out = plat::sdl::resampleToStereo({0, 100, 200, 300}, 1, 22050, 44100);
    EXPECT_EQ(out, (std::vector<std::int16_t>{0, 0, 50, 50, 100, 100, 150, 150, 200, 200, 250, 250, 300, 300, 300, 300}));
}

TEST(Resample, StereoKeepsItsSidesAndDownsamples) {
    const auto out = plat::sdl::resampleToStereo({10, -10, 20, -20, 30, -30, 40, -40}, 2, 88200, 44100);
    EXPECT_EQ(out, (std::vector<std::int16_t>{10, -10, 30, -30}));
    EXPECT_EQ(plat::sdl::resampleToStereo({1, 2, 3}, 2, 44100, 44100), (std::vector<std::int16_t>{1, 2}));
    EXPECT_TRUE(plat::sdl::resampleToStereo({}, 1, 44100, 44100).empty());
    EXPECT_THROW(plat::sdl::resampleToStereo(std::vector<std::int16_t>(1000), 1, 100, 48000 * 1000), std::length_error);
}

TEST(Mixer, SumsVoicesSaturatingAndMarksTheEnded) {
    Mixer m(2);  // a small sum buffer: longer fills go in steps
    auto loud = voice({30000, -30000, 30000, -30000, 30000, -30000});
    auto other = voice({-10000, 10000, 5000, -5000, 3, 4, 5, 6, 7, 8});
    auto late = voice({500, 500, -600, -600}, 1);  // resumes at its second frame
    m.add(loud);
    m.add(other);
    m.add(late);
    std::vector<std::int16_t> out(10, 99);
    m.fill(out.data(), 5);
    EXPECT_EQ(out, (std::vector<std::int16_t>{19400, -20600, 32767, -32768, 30003, -29996, 5, 6, 7, 8}));
    EXPECT_TRUE(loud->done && late->done);
    EXPECT_TRUE(other->done);
    EXPECT_EQ(loud->pos, 3u);
    m.fill(out.data(), 1);  // all ended: silence
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
}

TEST(Mixer, RemovedVoicesStopSounding) {
    Mixer m(16);
    auto a = voice({100, 100, 100, 100});
    auto b = voice({7, 7, 7, 7});
    m.add(a);
    m.add(b);
    m.remove(a.get());
    EXPECT_EQ(m.size(), 1u);
    std::vector<std::int16_t> out(4);
    m.fill(out.data(), 2);
    EXPECT_EQ(out, (std::vector<std::int16_t>{7, 7, 7, 7}));
    EXPECT_EQ(a->pos, 0u);
}

}  // namespace

#endif
