// Row writes must leave the same bytes and make the same setPixel calls, in order, as setIndex per pixel.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "support/CallFrameBuffer.hpp"
#include "support/RecordingFrameBuffer.hpp"
#include "vek/ColorMap.hpp"
#include "vek/display/FrameBuffer.hpp"

using vek::display::FrameBuffer;

namespace {

using CallFb = support::CallFrameBuffer;

// setIndex on each pixel in turn, as a row write is defined.
void perPixel(FrameBuffer& fb, int x, int y, const std::uint8_t* src, std::ptrdiff_t step, int n,
              const vek::ColorMap* map, FrameBuffer::Skip skip) {
    for (int i = 0; i < n; ++i) {
        const int stored = src[i * step];
        const bool any = skip == FrameBuffer::Skip::AnyZero;
        if ((skip == FrameBuffer::Skip::StoredZero || any) && stored == 0) continue;
        const int p = map ? map->get(stored) : stored;
        if ((skip == FrameBuffer::Skip::FinalZero || any) && p == 0) continue;
        fb.setIndex(static_cast<int>(static_cast<unsigned>(x) + static_cast<unsigned>(i)), y, p);
    }
}

struct RowCase {
    int x, y, scrollX, scrollY;
    bool wrap;
    int n;
    std::ptrdiff_t step;
};

TEST(FrameBufferRow, SameBytesAndCallsAsSetIndexPerPixel) {
    const RowCase cases[] = {
        {0, 0, 0, 0, false, 16, 1},
        {-5, 3, 0, 0, false, 16, 1},  // clipped left
        {10, 2, 0, 0, false, 16, 1},
        {0, -1, 0, 0, false, 16, 1},  // clipped right; row off the buffer
        {0, 11, 0, 0, false, 16, 1},
        {3, 1, 4, -1, false, 16, -1},  // row below; scrolled, read backwards
        {-40, 0, 0, 0, false, 16, 1},
        {2, 4, -3, 2, false, 9, 3},              // wholly left; a stride through the source
        {INT_MIN, 0, INT_MIN, 0, false, 16, 1},  // the column comes round to 0 at 32 bits
        {INT_MAX - 3, 5, 10, 0, false, 16, 1},
        {-3, 1, 0, 0, true, 30, 1},
        {5, 7, -2, 9, true, 16, 3},  // wrap: longer than the buffer; stride
        {-5, 6, 0, 0, false, 40, 1},
        {0, 0, 0, 0, false, 0, 1},  // clipped both sides; empty
    };
    const vek::ColorMap map{{1, 0}, {2, 300}, {0, 7}, {3, 19}};
    std::vector<std::uint8_t> src(200);
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint8_t>((i * 7) % 5);
    for (const auto& c : cases)
        for (auto skip : {FrameBuffer::Skip::None, FrameBuffer::Skip::StoredZero, FrameBuffer::Skip::FinalZero,
                          FrameBuffer::Skip::AnyZero})
            for (const vek::ColorMap* m : {static_cast<const vek::ColorMap*>(nullptr), &map}) {
                SCOPED_TRACE(testing::Message()
                             << "x " << c.x << " y " << c.y << " scroll " << c.scrollX << "," << c.scrollY << " wrap "
                             << c.wrap << " step " << c.step << " skip " << int(skip) << " map " << (m != nullptr));
                CallFb want(20, 11), got(20, 11);
                for (CallFb* fb : {&want, &got}) {
                    fb->scrollX = c.scrollX;
                    fb->scrollY = c.scrollY;
                    fb->wrap = c.wrap;
                }
                const std::uint8_t* from = src.data() + (c.step < 0 ? 100 : 0);
                perPixel(want, c.x, c.y, from, c.step, c.n, m, skip);
                got.setIndexRow(c.x, c.y, from, c.step, c.n, m, skip);
                ASSERT_EQ(std::vector<std::uint8_t>(want.indecies().begin(), want.indecies().end()),
                          std::vector<std::uint8_t>(got.indecies().begin(), got.indecies().end()));
                ASSERT_EQ(want.calls, got.calls);
            }
}

// A platform that takes whole rows: the runs it is handed, each as (x, y, colours).
struct RowFb : FrameBuffer {
    RowFb() : FrameBuffer(600, 2, support::sharedGreyPalette()) {}
    void setPixel(int, int, const vek::Color32*) override { ++pixels; }
    void setPixelRow(int x, int y, const vek::Color32* const* colors, int n) override {
        runs.emplace_back(x, y, std::vector<const vek::Color32*>(colors, colors + n));
    }
    int pixels = 0;
    std::vector<std::tuple<int, int, std::vector<const vek::Color32*>>> runs;
};

TEST(FrameBufferRow, APlatformTakingRowsGetsOneRunPerStretchOfDrawnPixels) {
    const auto& grey = support::sharedGreyPalette()->colors();
    RowFb fb;
    fb.scrollX = 1;
    const std::uint8_t row[] = {0, 3, 4, 0, 0, 5, 30};  // 30 has no colour
    fb.setIndexRow(0, 1, row, 1, 7, nullptr, FrameBuffer::Skip::StoredZero);
    using Run = std::tuple<int, int, std::vector<const vek::Color32*>>;
    EXPECT_EQ(fb.runs, (std::vector<Run>{{2, 1, {&grey[3], &grey[4]}}, {6, 1, {&grey[5], nullptr}}}));
    EXPECT_EQ(fb.pixels, 0);

    // A run longer than the row form's block arrives whole, in pieces that join end to end.
    fb.runs.clear();
    std::vector<std::uint8_t> longRow(599, 2);
    fb.setIndexRow(0, 0, longRow.data(), 1, 599, nullptr, FrameBuffer::Skip::None);
    int next = 1;
    for (const auto& [x, y, colors] : fb.runs) {
        EXPECT_EQ(x, next);
        next += static_cast<int>(colors.size());
    }
    EXPECT_EQ(next, 600);
    EXPECT_EQ(fb.pixels, 0);
}

}  // namespace
