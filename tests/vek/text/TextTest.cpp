#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/IndexFb.hpp"
#include "vek/ColorMap.hpp"
#include "vek/Error.hpp"
#include "vek/text/Font.hpp"
#include "vek/text/Text.hpp"
#include "vek/text/Textmap.hpp"

using namespace vek;
using namespace vek::text;
using testing::ElementsAreArray;
using testing::ThrowsMessage;

namespace {

using support::IndexFb;
using support::kUntouched;

// Glyph n of size s: every pixel n + 1 except the top-left one, stored 0.
std::shared_ptr<tiles::Tileset> glyphs(int s, int count) {
    auto ts = std::make_shared<tiles::Tileset>(s, 16, 16);
    for (int n = 0; n < count; ++n) {
        std::vector<std::uint8_t> px(std::size_t(s * s), std::uint8_t(n + 1));
        px[0] = 0;
        ts->createTile(px);
    }
    return ts;
}

// Tile numbers of one row of a grid; -1 for an empty cell.
std::vector<int> row(const Textmap& m, int y) {
    std::vector<int> out;
    for (int x = 0; x < m.hTiles; ++x) {
        const auto c = m.get(x, y);
        out.push_back(c ? c->index : -1);
    }
    return out;
}

// A 10 x 3 grid over " ABCDEFGHIJKLMNOPQRSTUVWXYZ": letter L has tile number L - 'A' + 1.
struct Grid : testing::Test {
    std::shared_ptr<Textmap> m = std::make_shared<Textmap>(glyphs(1, 27), 10, 3, u" ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    static int t(char16_t c) { return c - u'A' + 1; }
};

}  // namespace

TEST(Font, LooksCharactersUpByPosition) {
    Font f("f", glyphs(2, 2), u"ABA");
    EXPECT_EQ(f.getTileIndex(u'A'), 2);  // the last of the repeated characters wins
    EXPECT_EQ(f.getTileIndex(u'B'), 1);
    EXPECT_EQ(f.getTileIndex(u'C'), std::nullopt);
    EXPECT_EQ(f.getTile(u'B'), f.tileset->get(1));
    EXPECT_EQ(f.getTile(u'A'), nullptr);  // position 2: the tileset has no tile there
    EXPECT_THROW(Font("none", nullptr, u"A"), Error);

    // The font ignores its firstTileIndex; a grid built from it adds it.
    Font g("g", glyphs(1, 3), u" AB", 1);
    EXPECT_EQ(g.getTile(u'A'), g.tileset->get(1));
    Textmap grid(g.tileset, 2, 1, g.characters, g.firstTileIndex);
    grid.setChar(0, 0, u"A");
    EXPECT_EQ(grid.get(0, 0)->index, 2);
}

TEST(Text, DrawsGlyphByGlyphWithNewlinesAndGaps) {
    auto font = std::make_shared<Font>("f", glyphs(8, 3), u"ABC");
    IndexFb fb(40, 40);
    Text::drawText(fb, *font, vek::text::Lines(u"AB\nC"), 10, 20);
    EXPECT_EQ(fb.at(10, 20), kUntouched);  // each glyph's stored 0
    EXPECT_EQ(fb.at(11, 20), 1);
    EXPECT_EQ(fb.at(18, 20), kUntouched);
    EXPECT_EQ(fb.at(19, 20), 2);
    EXPECT_EQ(fb.at(11, 28), 3);
    EXPECT_EQ(fb.at(26, 28), kUntouched);

    // A missing character leaves one glyph's gap; a map sending a glyph's pixels to 0 still writes 0.
    IndexFb fb2(40, 8);
    ColorMap zero{{2, 0}};
    Text t(font, u"A\u0416B", 0.9, -0.2, std::make_shared<ColorMap>(zero));
    t.render(fb2);  // floors to (0, -1)
    EXPECT_EQ(fb2.at(1, 0), 1);
    for (int x = 8; x < 16; ++x) EXPECT_EQ(fb2.at(x, 3), kUntouched);
    EXPECT_EQ(fb2.at(16, 6), 0);
    EXPECT_EQ(fb2.at(16, 7), kUntouched);  // drawn from y = -1, so row 7 is past the glyph
}

TEST_F(Grid, TextAtWritesDropsAndFills) {
    m->textAt(8, 0, u"WXYZ");
    EXPECT_THAT(row(*m, 0), ElementsAreArray({-1, -1, -1, -1, -1, -1, -1, -1, t('W'), t('X')}));

    for (int x = 0; x < 10; ++x) m->setChar(x, 1, u"Q");
    m->textAt(2, 1, u"AB", nullptr, false);
    EXPECT_THAT(row(*m, 1), ElementsAreArray({17, 17, 1, 2, 17, 17, 17, 17, 17, 17}));
    m->textAt(2, 1, u"AB");
    EXPECT_THAT(row(*m, 1), ElementsAreArray({17, 17, 1, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m->get(4, 1)->colorMap, nullptr);

    m->textAt(0, 3, u"AB");  // no such row
    m->textAt(0, -1, u"AB");
    EXPECT_THAT([&] { m->textAt(-1, 2, u"AB"); },
                ThrowsMessage<Error>("Out of tile map bounds (col: -1, line: 2, size: 10 x 3)"));
    EXPECT_EQ(m->get(0, 2), nullptr);

    // Unknown characters, and the grid's first character with firstTileIndex 0, are blanks.
    m->textAt(0, 2, u"a A", nullptr, false);
    EXPECT_THAT(row(*m, 2), ElementsAreArray({0, 0, 1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(Grid, TextCenteredTruncatesTheStart) {
    auto cm = std::make_shared<ColorMap>();
    m->textCentered(0, u"ABCD", cm);
    EXPECT_THAT(row(*m, 0), ElementsAreArray({0, 0, 0, 1, 2, 3, 4, 0, 0, 0}));
    EXPECT_EQ(m->get(3, 0)->colorMap, cm);
    EXPECT_EQ(m->get(7, 0)->colorMap, nullptr);
    m->textCentered(1, u"ABCDEFGHIJK");  // one longer than the row: -0.5 truncates to 0
    EXPECT_EQ(m->get(9, 1)->index, t('J'));
    EXPECT_THAT([&] { m->textCentered(2, u"ABCDEFGHIJKL"); },
                ThrowsMessage<Error>("Out of tile map bounds (col: -1, line: 2, size: 10 x 3)"));
}

TEST_F(Grid, SetCharNeedsACharacterAndACell) {
    EXPECT_THAT([&] { m->setChar(0, 0, u""); }, ThrowsMessage<Error>("`char` must contain a character to set"));
    EXPECT_THROW(m->setChar(10, 0, u"A"), Error);
    m->setChar(1, 1, u"BA");
    EXPECT_EQ(m->get(1, 1)->index, 2);
    EXPECT_EQ(m->get(0, 0), nullptr);
}

TEST_F(Grid, MoveToWrapsAndClearHomes) {
    m->moveTo(-1, -1);
    EXPECT_EQ(m->cursor.x, 9);
    EXPECT_EQ(m->cursor.y, 2);
    m->moveTo(10, 3);
    EXPECT_EQ(m->cursor.x, 0);
    EXPECT_EQ(m->cursor.y, 0);
    m->moveTo(-23, 7);
    EXPECT_EQ(m->cursor.x, 7);
    EXPECT_EQ(m->cursor.y, 1);
    m->setChar(2, 2, u"A");
    m->clear();
    EXPECT_EQ(m->get(2, 2), nullptr);
    EXPECT_EQ(m->cursor.x, 0);
    EXPECT_EQ(m->cursor.y, 0);

    Textmap none(glyphs(1, 1), 0, 3, u"A");
    EXPECT_THAT([&] { none.moveTo(1, 0); }, ThrowsMessage<Error>("Mod by 0 Error."));
}

TEST_F(Grid, PrintWrapsWordsAndSkipsSpaces) {
    m->print(0, 0, u"ABCDE FGHIJ");
    EXPECT_THAT(row(*m, 0), ElementsAreArray({1, 2, 3, 4, 5, -1, -1, -1, -1, -1}));
    EXPECT_THAT(row(*m, 1), ElementsAreArray({6, 7, 8, 9, 10, -1, -1, -1, -1, -1}));
    EXPECT_EQ(m->cursor.x, 6);
    EXPECT_EQ(m->cursor.y, 1);
    m->print(u"KL");
    EXPECT_EQ(m->get(6, 1)->index, t('K'));
    EXPECT_EQ(m->get(7, 1)->index, t('L'));

    m->clear();
    m->print(0, 2, u"ABC DEFGHIJ");  // 4 + 7 > 10, and the row after the last is the first
    EXPECT_THAT(row(*m, 2), ElementsAreArray({1, 2, 3, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_THAT(row(*m, 0), ElementsAreArray({4, 5, 6, 7, 8, 9, 10, -1, -1, -1}));

    m->clear();
    m->setChar(1, 0, u"Z");
    m->setChar(2, 0, u"Z");
    m->print(0, 0, u"A  B");
    EXPECT_THAT(row(*m, 0), ElementsAreArray({1, 26, 26, 2, -1, -1, -1, -1, -1, -1}));

    // A word longer than a row starts on the next row even from column 0, then runs on.
    m->clear();
    m->print(0, 1, u"ABCDEFGHIJKL");
    EXPECT_THAT(row(*m, 1), ElementsAreArray({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_THAT(row(*m, 2), ElementsAreArray({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_THAT(row(*m, 0), ElementsAreArray({11, 12, -1, -1, -1, -1, -1, -1, -1, -1}));
    // A line break on the last row continues at the top.
    m->print(0, 2, u"A\nB");
    EXPECT_THAT(row(*m, 0), ElementsAreArray({2, 12, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(m->cursor.x, 2);
    EXPECT_EQ(m->cursor.y, 0);
}

TEST(Textmap, ColourMapPaintsLetterCellsOnly) {
    // 2-px glyphs: letter n shows 0 n+1 / n+1 n+1.
    Textmap m(glyphs(2, 4), 4, 2, u" ABC", 0, std::make_shared<ColorMap>(ColorMap{{0, 5}}));
    m.textAt(0, 0, u"A B");
    m.setChar(0, 1, u"C", std::make_shared<ColorMap>(ColorMap{{4, 0}}));  // replaces the grid's map
    IndexFb fb(8, 4);
    m.render(fb);
    const std::vector<int> want = {
        5,          2,          kUntouched, kUntouched, 5,          3,          kUntouched, kUntouched,
        2,          2,          kUntouched, kUntouched, 3,          3,          kUntouched, kUntouched,
        kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched,
        kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched,
    };
    std::vector<int> got;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) got.push_back(fb.at(x, y));
    EXPECT_EQ(got, want);
}
