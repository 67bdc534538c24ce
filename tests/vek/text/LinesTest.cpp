// A text's breaks are found when it is set, and drawing goes by them: they must follow every new text.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/CallFrameBuffer.hpp"
#include "support/DrawReference.hpp"
#include "vek/text/Font.hpp"
#include "vek/text/Lines.hpp"
#include "vek/text/Text.hpp"
#include "vek/tiles/Tileset.hpp"

using support::CallFrameBuffer;
using vek::text::Lines;
using vek::text::Text;

namespace {

// Two 8-pixel glyphs, so any text longer than two units takes the path that goes by the breaks.
std::shared_ptr<vek::text::Font> twoGlyphs() {
    auto ts = std::make_shared<vek::tiles::Tileset>(8, 16, 16);
    for (int n = 1; n <= 2; ++n) ts->createTile(std::vector<std::uint8_t>(64, static_cast<std::uint8_t>(n)));
    return std::make_shared<vek::text::Font>("two", ts, u"ab");
}

// The lines as start and end of each, read off the text.
std::vector<std::pair<std::size_t, std::size_t>> spans(const Lines& l) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (std::size_t j = 0; j < l.count(); ++j) out.emplace_back(l.start(j), l.end(j));
    return out;
}

void expectDrawsAsTheWalk(const Lines& lines, std::int64_t x, std::int64_t y) {
    const auto font = twoGlyphs();
    CallFrameBuffer got(40, 30), want(40, 30);
    Text::drawText(got, *font, lines, x, y);
    support::reference::text(want, *font, lines.text(), x, y);
    EXPECT_EQ(got.calls, want.calls);
    EXPECT_TRUE(std::ranges::equal(got.indecies(), want.indecies()));
}

}  // namespace

TEST(Lines, EachLineRunsFromAfterOneBreakToTheNext) {
    using Spans = std::vector<std::pair<std::size_t, std::size_t>>;
    const struct {
        std::u16string text;
        Spans lines;
    } cases[] = {
        {u"", {{0, 0}}},
        {u"ab", {{0, 2}}},
        {u"\n", {{0, 0}, {1, 1}}},
        {u"ab\nb", {{0, 2}, {3, 4}}},
        {u"a\n\nbb\n", {{0, 1}, {2, 2}, {3, 5}, {6, 6}}},
    };
    for (const auto& c : cases) {
        const Lines l(c.text);
        EXPECT_EQ(spans(l), c.lines) << l.size() << " units";
        EXPECT_EQ(l, c.text);
    }
}

// Every way a Lines gets a new text: from a string, from another Lines by copy and by move, cleared. Each
// old text has its breaks elsewhere, so a drawing by stale breaks shows the wrong lines.
TEST(Lines, ANewTextBringsItsOwnBreaks) {
    const std::u16string before = u"ab\nababab\n\nb", after = u"a\nbbbb\nabab\nbaba\n";
    Lines fromString(before);
    fromString = after;
    Lines copied(before);
    const Lines source(after);
    copied = source;
    Lines moved(before);
    moved = Lines(after);
    Lines cleared(before);
    cleared.clear();
    for (const Lines* l : {&fromString, &copied, &moved}) {
        EXPECT_EQ(spans(*l), spans(source));
        expectDrawsAsTheWalk(*l, 3, 2);
    }
    EXPECT_EQ(spans(cleared), spans(Lines()));
    EXPECT_TRUE(cleared.empty());
}

// A text of many lines wholly past each edge draws nothing and hands nothing over; across each edge it
// draws what the walk over every unit does.
TEST(Lines, MultiLineTextsOffAndAcrossEveryEdge) {
    std::u16string many;
    for (int i = 0; i < 40; ++i) many += u"abab\nbababababa\n";
    const Lines lines(many);
    const auto font = twoGlyphs();
    // The text is 10 glyphs wide and 80 lines tall: 80 x 640 pixels.
    const std::int64_t off[][2] = {{-80, 3}, {40, 3}, {2, -640}, {2, 30}, {INT_MIN, 3}, {3, INT_MAX - 7}};
    for (const auto& pen : off) {
        CallFrameBuffer fb(40, 30);
        Text::drawText(fb, *font, lines, pen[0], pen[1]);
        EXPECT_TRUE(fb.calls.empty()) << pen[0] << "," << pen[1];
        EXPECT_EQ(fb.dropped(), 0u) << pen[0] << "," << pen[1];
    }
    const std::int64_t across[][2] = {{-44, 3}, {36, 3}, {2, -636}, {2, 26}, {-20, -300}};
    for (const auto& pen : across) {
        SCOPED_TRACE(testing::Message() << pen[0] << "," << pen[1]);
        expectDrawsAsTheWalk(lines, pen[0], pen[1]);
    }
}
