// drawText and drawRepeated draw only the glyphs that can land: the same calls, in the same order, as a
// walk over every code unit, and no glyph drawn that lands nowhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/CallFrameBuffer.hpp"
#include "support/DrawReference.hpp"
#include "vek/ColorMap.hpp"
#include "vek/text/Font.hpp"
#include "vek/text/Text.hpp"
#include "vek/tiles/Tileset.hpp"

using support::CallFrameBuffer;
using vek::text::Text;

namespace {

// Tile size 8 and only four glyphs, so texts longer than that take the clipped path: 'a' and 'b' solid
// with a transparent corner, 'c' an 11-pixel tile that reaches past the pen's step, 'd' a tile whose
// buffer ends after two rows and a half. 'x' is not in the font.
std::shared_ptr<vek::text::Font> oddFont() {
    auto ts = std::make_shared<vek::tiles::Tileset>(8, 16, 16);
    for (int n = 1; n <= 2; ++n) {
        std::vector<std::uint8_t> px(64, static_cast<std::uint8_t>(n));
        px[0] = 0;
        ts->createTile(std::move(px));
    }
    std::vector<std::uint8_t> big(121, 3);
    big[60] = 8;
    ts->addTile(std::make_shared<vek::tiles::Tile>(11, std::move(big)));
    ts->addTile(std::make_shared<vek::tiles::Tile>(8, std::vector<std::uint8_t>(20, 4)));
    return std::make_shared<vek::text::Font>("odd", ts, u"abcd");
}

std::u16string repeat(const std::u16string& s, int n) {
    std::u16string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct Scroll {
    int x, y;
};
// None, a small one, ones that put the buffer across the ends of the int range, and one that puts it at
// the bottom of the range, where only the last pixels of a glyph at the top of it come round.
const Scroll kScrolls[] = {
    {0, 0}, {5, -3}, {INT_MIN + 20, 0}, {0, -INT_MAX + 9}, {-INT_MAX + 12, INT_MIN + 17}, {INT_MIN, INT_MIN}};

struct Pair {
    CallFrameBuffer got{40, 30}, want{40, 30};
    explicit Pair(Scroll s) {
        got.scrollX = want.scrollX = s.x;
        got.scrollY = want.scrollY = s.y;
    }
    void expectSame() const {
        EXPECT_EQ(got.calls, want.calls);
        EXPECT_TRUE(std::ranges::equal(got.indecies(), want.indecies()));
    }
};

const std::u16string kTexts[] = {
    repeat(u"abcdx", 12),                                 // one line wider than the buffer
    repeat(u"ab\ncd\n\nxa\n", 9),                         // short lines and empty ones, past the bottom
    repeat(u"abcdabcdabcdx\n", 5) + repeat(u"dcba", 20),  // lines across both sides, the last one long
    u"\n\n\n\n\n\n\nabcd" + repeat(u"b", 40) + u"\n",     // empty lines above, a final line end
};

// Pens inside, across each edge, outside each side, and at the ends of the int range (where the pen
// leaves the ints, and where a glyph's last pixels come round to the other end).
const std::int64_t kPens[][2] = {
    {3, 4},
    {-13, 2},
    {30, 5},
    {4, -10},
    {5, 25},
    {-400, 3},
    {-450, 3},
    {50, 6},
    {2, -300},
    {3, 40},
    {INT_MAX - 70, 3},
    {INT_MAX - 5, 7},
    {INT_MIN, 1},
    {INT_MIN - 9LL, 2},
    {4, INT_MAX - 60},
    {6, INT_MAX - 4},
    {3, INT_MIN - 12LL},
    {INT_MAX - 30, INT_MIN + 2},
    {-(1LL << 40), -(1LL << 40)},
};
}  // namespace

TEST(TextClip, DrawTextMatchesTheWalkOverEveryUnit) {
    const auto font = oddFont();
    const vek::ColorMap map{{8, 6}, {3, 5}};
    for (const Scroll s : kScrolls) {
        for (const std::u16string& t : kTexts) {
            for (const auto& pen : kPens) {
                for (const vek::ColorMap* m : {static_cast<const vek::ColorMap*>(nullptr), &map}) {
                    Pair b(s);
                    Text::drawText(b.got, *font, vek::text::Lines(t), pen[0], pen[1], m);
                    support::reference::text(b.want, *font, t, pen[0], pen[1], m);
                    SCOPED_TRACE(testing::Message() << "text of " << t.size() << " units at " << pen[0] << "," << pen[1]
                                                    << " scroll " << s.x << "," << s.y);
                    b.expectSame();
                }
            }
        }
    }
}

TEST(TextClip, DrawRepeatedMatchesOneGlyphAfterAnother) {
    const auto font = oddFont();
    for (const Scroll s : kScrolls) {
        for (const auto& pen : kPens) {
            for (const char16_t c : {u'a', u'c', u'd'}) {
                Pair b(s);
                const auto* tile = font->getTile(c);
                Text::drawRepeated(b.got, *tile, 60, 8, pen[0], pen[1]);
                support::reference::text(b.want, *font, std::u16string(60, c), pen[0], pen[1]);
                SCOPED_TRACE(testing::Message() << "glyph " << static_cast<int>(c) << " at " << pen[0] << "," << pen[1]
                                                << " scroll " << s.x << "," << s.y);
                b.expectSame();
            }
        }
    }
}

// A glyph drawn anywhere off the buffer shows as dropped pixels; only the glyphs across its edges may.
TEST(TextClip, GlyphsOffTheBufferAreNotDrawn) {
    const auto font = oddFont();
    const vek::text::Lines word(std::u16string(2000000, u'a'));
    std::u16string many;
    for (int i = 0; i < 100000; ++i) many += u"abab\n";
    const vek::text::Lines lines(std::move(many));
    struct Case {
        const char* what;
        const vek::text::Lines& text;
        std::int64_t x, y;
    };
    const Case cases[] = {
        {"a 2 M-letter word ending on screen", word, -8 * 2000000LL + 100, 100},
        {"a 2 M-letter word starting on screen", word, 100, 100},
        {"a 2 M-letter word across the bottom edge", word, -8 * 1000000LL, 236},
        {"100 000 lines ending on screen", lines, 3, -8 * 100000LL + 50},
        {"100 000 lines starting on screen", lines, 3, 50},
    };
    for (const Case& c : cases) {
        CallFrameBuffer fb(256, 240);
        Text::drawText(fb, *font, c.text, c.x, c.y);
        // Two glyphs across each edge at most, 11 x 11 pixels each, all edges.
        EXPECT_LE(fb.dropped(), 2u * 121 * 2 * (256 + 240) / 8) << c.what;
        EXPECT_FALSE(fb.calls.empty()) << c.what;
    }
}
