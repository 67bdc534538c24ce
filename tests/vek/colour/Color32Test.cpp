/*
 * Checks Color32, which holds a 32-bit value read through an input format and written through an
 * output format. Each format lists, from the top byte down, which channel (0 r, 1 g, 2 b, 3 a)
 * that byte holds. ofRGB8 reads 0xRRGGBB with alpha 0, and output repacks the channels as a signed
 * int. luminance and distance use r, g and b only.
 */
#include "vek/Color32.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vek/Error.hpp"

using vek::Color32;

namespace {

// RGBA output puts red in the top byte, so 0x102030 becomes 0x10203000. bytes() lists the low byte
// first, so byte 0 is alpha and byte 3 is red.
TEST(Color32, OfRGB8ReadsARGBWithAlphaZero) {
    const Color32 c = Color32::ofRGB8(0x102030);
    EXPECT_EQ(c.r(), 0x10);
    EXPECT_EQ(c.g(), 0x20);
    EXPECT_EQ(c.b(), 0x30);
    EXPECT_EQ(c.a(), 0);
    EXPECT_EQ(c.output(), 0x102030);
    Color32 rgba = c;
    rgba.setOutFormat(vek::kFormatRGBA);
    EXPECT_EQ(rgba.output(), 0x10203000);
    EXPECT_EQ(rgba.bytes()[0], 0x00);
    EXPECT_EQ(rgba.bytes()[3], 0x10);
}

// component takes 0..3 in r, g, b, a order, and any other index reads 0 instead of throwing. af is
// alpha over 255.
TEST(Color32, DefaultFormatAndChannelFloats) {
    const Color32 c(0x11223344);
    EXPECT_EQ(c.r(), 0x11);
    EXPECT_EQ(c.g(), 0x22);
    EXPECT_EQ(c.b(), 0x33);
    EXPECT_EQ(c.a(), 0x44);
    EXPECT_DOUBLE_EQ(c.af(), 0x44 / 255.0);
    EXPECT_EQ(c.output(), 0x11223344);
    EXPECT_EQ(c.input(), 0x11223344u);
    EXPECT_EQ(c.component(2), 0x33);
    EXPECT_EQ(c.component(4), 0);
    EXPECT_EQ(c.component(-1), 0);
}

// Bytes 0 and 1 both claim red, so red takes 0xAA from the first and 0xBB is dropped. No byte
// names alpha, so alpha is 0.
TEST(Color32, AMissingComponentIsZeroAndTheFirstOfADuplicateCounts) {
    const Color32 c(0xAABBCCDD, vek::ChannelFormat{0, 0, 1, 2});
    EXPECT_EQ(c.r(), 0xAA);
    EXPECT_EQ(c.g(), 0xCC);
    EXPECT_EQ(c.b(), 0xDD);
    EXPECT_EQ(c.a(), 0);
}

// Red in the top byte makes the signed output negative: 0xFF000000 as int32 is -16777216.
TEST(Color32, OutputWithAHighTopByteIsNegative) {
    const Color32 c = Color32::ofRGB8(0xFF0000, vek::kFormatRGBA);
    EXPECT_EQ(c.output(), static_cast<std::int32_t>(0xFF000000u));
    EXPECT_LT(c.output(), 0);
}

// A format that is not exactly four entries throws, whether it is passed as input or output to the
// constructor or to setOutFormat. A rejected setOutFormat leaves the previous output format in
// place.
TEST(Color32, FormatsOfTheWrongLengthThrowTheirMessages) {
    const std::vector<int> three{0, 1, 2}, four{0, 1, 2, 3};
    EXPECT_THAT([&] { Color32(1, three, four); }, testing::ThrowsMessage<vek::Error>(testing::StrEq(
                                                      "Input and output formats must containt exactly 4 components")));
    EXPECT_THAT([&] { Color32(1, four, three); }, testing::ThrowsMessage<vek::Error>(testing::StrEq(
                                                      "Input and output formats must containt exactly 4 components")));
    Color32 c(0x11223344, four, std::vector<int>{3, 0, 1, 2});
    EXPECT_EQ(c.output(), 0x44112233);
    const std::vector<int> five{0, 1, 2, 3, 0};
    EXPECT_THAT([&] { c.setOutFormat(five); },
                testing::ThrowsMessage<vek::Error>(testing::StrEq("Format must consist of exactly 4 components")));
    EXPECT_EQ(c.output(), 0x44112233);
}

// linearize divides by 12.92 at or below 0.03928 and otherwise raises (v+0.055)/1.055 to 2.4.
// distance sums squared r, g, b differences: 3² + 4² + 5² = 50.
TEST(Color32, LuminanceAndDistance) {
    EXPECT_DOUBLE_EQ(Color32::linearize(0.03928), 0.03928 / 12.92);  // the boundary takes the linear branch
    EXPECT_DOUBLE_EQ(Color32::linearize(0.03929), std::pow((0.03929 + 0.055) / 1.055, 2.4));
    EXPECT_DOUBLE_EQ(Color32::ofRGB8(0xFFFFFF).luminance(), 1.0);
    EXPECT_EQ(Color32::ofRGB8(0).luminance(), 0.0);
    EXPECT_NEAR(Color32::ofRGB8(0x00FF00).luminance(), 0.7152, 1e-12);
    EXPECT_EQ(Color32::ofRGB8(0x010203).distance(Color32::ofRGB8(0x040608)), 9 + 16 + 25);
    // alpha takes no part
    EXPECT_EQ(Color32(0x102030FF).distance(Color32(0x10203000)), 0);
}

}  // namespace
