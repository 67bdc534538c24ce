// rom.bin is inflated as it is read: a file that is no zlib stream is refused on its first bytes, and a
// good one takes about what it inflates to, never a buffer sized from a guess.
#include "vek/rom/Inflater.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "support/HeapPeak.hpp"
#include "vek/Error.hpp"
#include "vek/rom/Rom.hpp"

using testing::StrEq;
using testing::ThrowsMessage;
using vek::Bytes;
using vek::rom::Inflater;
using vek::rom::Rom;

namespace {

Bytes noise(std::size_t n) {
    std::mt19937 random(7);
    Bytes out(n);
    for (auto& b : out) b = static_cast<std::uint8_t>(random());
    return out;
}

}  // namespace

TEST(Inflater, ZerosAreRefusedOnTheirHeaderWithoutABufferForTheOutput) {
    const Bytes zeros(std::size_t{64} << 20, 0);
    const std::size_t heap = support::peakAllocation([&] {
        EXPECT_THAT([&] { Rom::inflate(zeros); },
                    ThrowsMessage<vek::Error>(StrEq("Invalid compressed ROM: unknown compression method")));
    });
    EXPECT_LT(heap, std::size_t{1} << 20);
    // Fed two bytes, it already knows.
    Inflater inflater(Rom::kMaxInflatedBytes);
    EXPECT_THROW(inflater.feed(Bytes{0, 0}), vek::Error);
}

TEST(Inflater, AStreamTakesAboutWhatItInflatesTo) {
    // Noise does not shrink: a buffer guessed from the stream's length would be four times the image.
    const Bytes image = noise(std::size_t{4} << 20);
    const Bytes packed = Rom::deflate(image);
    Bytes out;
    const std::size_t heap = support::peakAllocation([&] { out = Rom::inflate(packed); });
    EXPECT_EQ(out, image);
    EXPECT_EQ(out.capacity(), image.size());
    // The blocks as they came, one block more at most, then the one buffer they are copied to.
    EXPECT_LE(heap, 2 * image.size() + (std::size_t{4} << 20));
}

TEST(Inflater, BytesFedOneByOneGiveTheSameImage) {
    Bytes image = noise(300'000);
    image.resize(900'000, 5);  // some that shrink, so one input byte gives many
    const Bytes packed = Rom::deflate(image);
    Inflater inflater(Rom::kMaxInflatedBytes);
    for (std::size_t i = 0; i < packed.size(); ++i) {
        EXPECT_FALSE(inflater.done());
        inflater.feed(std::span(packed).subspan(i, 1));
    }
    EXPECT_TRUE(inflater.done());
    inflater.feed(Bytes{1, 2, 3});  // after the end: ignored
    EXPECT_EQ(inflater.finish(), image);
}

TEST(Inflater, OutputPastTheLimitAndAStreamCutShortAreRefused) {
    const Bytes packed = Rom::deflate(Bytes(2000, 1));
    Inflater small(1999);
    EXPECT_THAT([&] { small.feed(packed); },
                ThrowsMessage<vek::Error>(StrEq("Inflated ROM is larger than 1999 bytes")));
    Inflater exact(2000);
    exact.feed(packed);
    EXPECT_EQ(exact.finish(), Bytes(2000, 1));

    Inflater cut(Rom::kMaxInflatedBytes);
    cut.feed(std::span(packed).first(packed.size() - 3));
    EXPECT_FALSE(cut.done());
    EXPECT_THAT([&] { cut.finish(); },
                ThrowsMessage<vek::Error>(StrEq("Invalid compressed ROM: the stream is cut short")));
}
