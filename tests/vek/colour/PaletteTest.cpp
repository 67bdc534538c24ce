/*
 * Checks Palette, a list of Color32 values with a stable luminance order. That order underlies the
 * darkest and brightest lookups and the ascending and descending ramps. The tests also cover
 * nearest-colour search and in-place repacking. An empty palette answers 0 or null instead of
 * failing.
 */
#include "vek/Palette.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "vek/Error.hpp"

using testing::ElementsAre;
using vek::Color32;
using vek::Palette;

namespace {

// Each value is read as 0xRRGGBB with alpha 0.
Palette paletteOf(std::initializer_list<std::uint32_t> rgb) {
    std::vector<Color32> colors;
    for (auto v : rgb) colors.push_back(Color32::ofRGB8(v));
    return Palette(std::move(colors));
}

// Luminance order 3, 0, 4, 1, 2 (index 1 and 2 are the same colour and keep their order).
Palette five() { return paletteOf({0x202020, 0xC0C0C0, 0xC0C0C0, 0x000000, 0x808080}); }

// The three black entries are ordered only by luminance. Equal colours 1 and 2 keep their list
// order, and the test expects brightestIndex to be 2, the last entry in that order.
TEST(Palette, SortsByLuminanceStably) {
    const Palette p = five();
    EXPECT_THAT(p.byLuminance(), ElementsAre(3, 0, 4, 1, 2));
    EXPECT_EQ(p.darkestIndex(), 0);  // the second darkest
    EXPECT_EQ(p.brightestIndex(), 2);
    EXPECT_EQ(p.size(), 5);
    EXPECT_THAT(p.getIndecies(), ElementsAre(0, 1, 2, 3, 4));
}

TEST(Palette, TinyPalettes) {
    const Palette one = paletteOf({0x123456});
    EXPECT_EQ(one.darkestIndex(), 0);
    EXPECT_EQ(one.brightestIndex(), 0);
    const Palette none = paletteOf({});
    EXPECT_EQ(none.darkestIndex(), 0);
    EXPECT_EQ(none.brightestIndex(), 0);
    EXPECT_EQ(none.get(0), nullptr);
    EXPECT_EQ(none.closest(Color32::ofRGB8(0)), 0);
    EXPECT_THAT(none.rampAsc(3), ElementsAre(0));
}

TEST(Palette, GetOutsideTheColoursIsNull) {
    const Palette p = five();
    EXPECT_EQ(p.get(3)->r(), 0);
    EXPECT_EQ(p.get(5), nullptr);
    EXPECT_EQ(p.get(-1), nullptr);
}

// Ties are broken by the lower index. 0xBFBFBF is 1² * 3 = 3 from both 0xC0C0C0 entries, so index
// 1 wins.
TEST(Palette, ClosestTakesTheLowestIndexOnATie) {
    const Palette p = five();
    EXPECT_EQ(p.closest(Color32::ofRGB8(0xBFBFBF)), 1);
    EXPECT_EQ(p.closest(Color32::ofRGB8(0x101010)), 0);  // 16 from both 0 and 3: index 0
    EXPECT_EQ(p.closest(Color32::ofRGB8(0x0F0F0F)), 3);
}

// Each ramp starts with index 0, then takes up to count entries of byLuminance (reversed for
// rampDesc) from the start position, cut to what exists. rampAsc(10, 4) has only position 4 left,
// which is index 2. A start of -1 with count 2 keeps only position 0, which is index 3.
TEST(Palette, Ramps) {
    const Palette p = five();  // byLuminance 3, 0, 4, 1, 2
    EXPECT_THAT(p.rampAsc(3), ElementsAre(0, 3, 0, 4));
    EXPECT_THAT(p.rampAsc(10, 4), ElementsAre(0, 2));
    EXPECT_THAT(p.rampDesc(2), ElementsAre(0, 2, 1));
    EXPECT_THAT(p.rampDesc(2, 1), ElementsAre(0, 1, 4));
    EXPECT_THAT(p.rampAsc(0), ElementsAre(0));
    EXPECT_THAT(p.rampAsc(3, 9), ElementsAre(0));
    EXPECT_THAT(p.rampAsc(2, -1), ElementsAre(0, 3));          // a slice cut at the start
    EXPECT_THAT(p.byLuminance(), ElementsAre(3, 0, 4, 1, 2));  // rampDesc reversed a copy
}

// format repacks every colour in place and returns the palette itself. Luminance order is
// unchanged, with 0x000001 still darker than 0x102030. A bad format throws the same message as
// Color32::setOutFormat.
TEST(Palette, FormatRepacksEveryColourAndKeepsTheOrder) {
    Palette p = paletteOf({0x102030, 0x000001});
    Palette& same = p.format(vek::kFormatRGBA);
    EXPECT_EQ(&same, &p);
    EXPECT_EQ(p.get(0)->output(), 0x10203000);
    EXPECT_EQ(p.get(1)->output(), 0x00000100);
    EXPECT_THAT(p.byLuminance(), ElementsAre(1, 0));
    const std::vector<int> bad{1, 2};
    EXPECT_THAT([&] { p.format(bad); },
                testing::ThrowsMessage<vek::Error>(testing::StrEq("Format must consist of exactly 4 components")));
}

}  // namespace
