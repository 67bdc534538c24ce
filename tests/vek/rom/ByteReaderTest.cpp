/*
 * Tests ByteReader's little-endian reads of signed and unsigned widths, its refusal to read or
 * allocate past the end, and that ByteWriter's bytes read back to the values written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "vek/Error.hpp"
#include "vek/tools/ByteReader.hpp"
#include "vek/tools/ByteWriter.hpp"

using vek::Bytes;
using vek::tools::ByteReader;
using vek::tools::ByteWriter;

TEST(ByteReader, ReadsLittleEndianWithSign) {
    const Bytes b{0x4D, 0x4F, 0x52, 0x56, 0xFF, 0x00, 0x80, 0xFE, 0xFF, 0xFF, 0xFF, 0x7F, 0x80};
    ByteReader r(b);
    EXPECT_EQ(r.i32(), 0x56524F4D);
    EXPECT_EQ(r.i8(), -1);
    EXPECT_EQ(r.u16(), 0x8000);
    EXPECT_EQ(r.u24(), 0xFFFFFEu);
    // Back to offset 7: FE FF FF gives 0xFFFFFE, whose top bit makes i24 read -2.
    r.seek(7);
    EXPECT_EQ(r.i24(), -2);
    // FF 7F 80 gives 0x807FFF; bit 23 is set, so 2^24 is subtracted.
    EXPECT_EQ(r.i24(), 0x807FFF - 0x1000000);
    EXPECT_TRUE(r.atEnd());
}

TEST(ByteReader, FailsBeforeReadingOrAllocatingPastTheEnd) {
    const Bytes b{1, 2, 3};
    ByteReader r(b);
    r.u8();
    EXPECT_THROW(r.i32(), vek::EofError);
    EXPECT_EQ(r.position(), 1u);  // a failed read consumes nothing
    // A length of 2^40 must throw on the bounds check, before any buffer of that size is made.
    EXPECT_THAT([&] { r.bytes(std::size_t{1} << 40); },
                testing::ThrowsMessage<vek::EofError>(testing::HasSubstr("Unexpected end of data")));
    EXPECT_EQ(r.string(2), "\x02\x03");
    EXPECT_THROW(r.u8(), vek::EofError);
    // Seeks clamp: a negative offset lands at 0, one past the size at the end.
    r.seek(-5);
    EXPECT_EQ(r.position(), 0u);
    r.seek(99);
    EXPECT_TRUE(r.atEnd());
}

TEST(ByteWriter, RoundTripsThroughTheReader) {
    ByteWriter w;
    w.i32(-2);
    w.u24(0xABCDEF);
    w.u16(0x1234);
    w.i8(-128);
    w.string("\xD0\xAF");
    EXPECT_EQ(w.data(), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB, 0x34, 0x12, 0x80, 0xD0, 0xAF}));
    const Bytes b = w.take();
    ByteReader r(b);
    EXPECT_EQ(r.i32(), -2);
    EXPECT_EQ(r.u24(), 0xABCDEFu);
    EXPECT_EQ(r.u16(), 0x1234);
    EXPECT_EQ(r.i8(), -128);
    EXPECT_EQ(r.string(2), "\xD0\xAF");
}
