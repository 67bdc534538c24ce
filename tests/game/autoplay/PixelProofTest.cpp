// The screen drawn by rows shows, on every frame of the automatic player's runs, what it shows when
// each pixel goes through setPixel on its own. Both runs play in one process with the same seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "AutoplayRun.hpp"
#include "plat/BitmapData.hpp"
#include "vek/openfl/FrameBuffer.hpp"

namespace {

// The screen's pixels, one frame period at a time, but with only setPixel (and clear, which fills the
// bitmap as the screen's does) overridden: every row reaches it through the default row form.
class PerPixelScreen final : public vek::display::FrameBuffer {
public:
    PerPixelScreen(int width, int height, std::shared_ptr<vek::Palette> palette)
        : FrameBuffer(width, height, std::move(palette)), bitmap(width, height, false, 0) {}

    void setPixel(int x, int y, const vek::Color32* color) override {
        bitmap.setPixel32(x, y, color ? static_cast<std::uint32_t>(color->output()) : 0u);
    }
    void clear(int index) override {
        const vek::Color32* c = palette() ? palette()->get(index) : nullptr;
        bitmap.fillRect(bitmap.rect(), c ? static_cast<std::uint32_t>(c->output()) : 0u);
    }

    plat::BitmapData bitmap;
};

std::uint64_t hashPixels(const std::uint32_t* p, std::size_t n) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

enum class Screen { Rows, PerPixel };

// The hash of the screen after each frame of one run.
std::vector<std::uint64_t> frameHashes(std::uint64_t seed, bool victory, Screen screen) {
    std::vector<std::uint64_t> hashes;
    autoplay::AutoplayRun run;
    run.begin(seed, false, [&](Main& main, plat::headless::HeadlessPlatform& platform) {
        auto& kernel = *main.vek;
        auto real = std::dynamic_pointer_cast<vek::openfl::FrameBuffer>(kernel.frameBuffer);
        ASSERT_TRUE(real) << "the screen is the platform's frame buffer";
        const std::uint32_t* pixels = real->bitmapData->pixels();
        std::size_t n = static_cast<std::size_t>(real->width()) * static_cast<std::size_t>(real->height());
        if (screen == Screen::PerPixel) {
            auto reference = std::make_shared<PerPixelScreen>(real->width(), real->height(), real->palette());
            pixels = reference->bitmap.pixels();
            kernel.frameBuffer = reference;
        }
        // Added after the BIOS's listener, so it runs once the frame is drawn.
        platform.stage().enterFrame.add([&hashes, pixels, n] { hashes.push_back(hashPixels(pixels, n)); });
    });
    if (!testing::Test::HasFatalFailure()) victory ? run.victoryRun() : run.deathRun();
    run.end();
    return hashes;
}

class PixelProof : public testing::TestWithParam<std::uint64_t> {};

void expectSameFrames(const std::vector<std::uint64_t>& rows, const std::vector<std::uint64_t>& perPixel) {
    ASSERT_EQ(rows.size(), perPixel.size()) << "both runs play the same frames";
    ASSERT_GT(rows.size(), 100u);
    for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i], perPixel[i]) << "first differing frame " << i;
}

TEST_P(PixelProof, VictoryRunShowsTheSameScreenOnEveryFrame) {
    const auto rows = frameHashes(GetParam(), true, Screen::Rows);
    ASSERT_FALSE(HasFailure());
    const auto perPixel = frameHashes(GetParam(), true, Screen::PerPixel);
    ASSERT_FALSE(HasFailure());
    expectSameFrames(rows, perPixel);
}

TEST_P(PixelProof, DeathRunShowsTheSameScreenOnEveryFrame) {
    const auto rows = frameHashes(GetParam(), false, Screen::Rows);
    ASSERT_FALSE(HasFailure());
    const auto perPixel = frameHashes(GetParam(), false, Screen::PerPixel);
    ASSERT_FALSE(HasFailure());
    expectSameFrames(rows, perPixel);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PixelProof, testing::Values(1u, 2u, 3u));

}  // namespace
