/*
 * Checks AudioData, which decodes a byte vector of interleaved little-endian signed samples into
 * integers and floats, and its stream, which yields one frame of per-channel floats at a time. The
 * tests pin down several rules: length counts whole frames, channels are addressed within a frame,
 * offsets below the start are clamped, and reading past the last whole frame raises EofError.
 */
#include "vek/audio/AudioData.hpp"

#include <gtest/gtest.h>

#include "vek/Error.hpp"
#include "vek/audio/AudioDataStream.hpp"

using vek::audio::AudioData;

namespace {

// One parameter row holds the bytes of a single mono sample at bps bits and the integer and float
// they must decode to. The what field names the generated test.
struct SampleCase {
    const char* what;
    int bps;
    std::vector<std::uint8_t> bytes;
    int expectedInt;
    double expectedFloat;
};

class ReadsOneSample : public testing::TestWithParam<SampleCase> {};

// The float is the integer over 2^(bps-1). At 8 bits, 0x7F gives 127/128 and 0x80 gives -128/128 =
// -1.0, so 8-bit data is read as signed, not offset by 128.
TEST_P(ReadsOneSample, AsSignedLittleEndian) {
    const auto& c = GetParam();
    AudioData sound("s", 1, 22050, c.bps, c.bytes);
    EXPECT_EQ(sound.length, 1);
    EXPECT_EQ(sound.getSampleInt(0, 0), c.expectedInt);
    EXPECT_DOUBLE_EQ(sound.getSampleFloat(0, 0), c.expectedFloat);
}

// The last row uses 12 bits. One byte still makes a length of 1, yet the sample decodes as a
// silent 0 and 0.0.
INSTANTIATE_TEST_SUITE_P(
    AudioData, ReadsOneSample,
    testing::Values(SampleCase{"s8_min_not_offset", 8, {0x80}, -128, -1.0},
                    SampleCase{"s8_max", 8, {0x7F}, 127, 127.0 / 128},
                    SampleCase{"s8_minus_one", 8, {0xFF}, -1, -1.0 / 128},
                    SampleCase{"s16_min", 16, {0x00, 0x80}, -32768, -1.0},
                    SampleCase{"s16_max", 16, {0xFF, 0x7F}, 32767, 0.999969482421875},
                    SampleCase{"s16_low_byte_first", 16, {0x34, 0x12}, 0x1234, 0x1234 / 32768.0},
                    SampleCase{"s24_min", 24, {0x00, 0x00, 0x80}, -8388608, -1.0},
                    SampleCase{"s24_minus_two", 24, {0xFE, 0xFF, 0xFF}, -2, -2.0 / 8388608},
                    SampleCase{"s24_max", 24, {0xFF, 0xFF, 0x7F}, 8388607, 8388607.0 / 8388608},
                    SampleCase{"s32_min", 32, {0x00, 0x00, 0x00, 0x80}, INT32_MIN, -1.0},
                    SampleCase{"s32_value", 32, {0x78, 0x56, 0x34, 0x12}, 0x12345678, 0x12345678 / 2147483648.0},
                    SampleCase{"unsupported_bps_is_silent", 12, {0x7F}, 0, 0.0}),
    [](const auto& info) { return std::string(info.param.what); });

// Length is bytes / (channels * bps/8), rounded down. For example, 11 bytes of stereo 24-bit gives
// 11/6 = 1. A frame size of zero or less (no channels, 4-bit samples, negative channels) gives 0
// instead of dividing by zero, and the stream then has nothing to yield.
TEST(AudioData, LengthCountsWholeFramesAndNeverDividesByZero) {
    struct Case {
        int channels, bps;
        std::size_t bytes;
        int length;
    };
    for (const Case c : {Case{1, 16, 7, 3}, Case{2, 16, 12, 3}, Case{2, 24, 11, 1}, Case{1, 8, 0, 0}, Case{0, 16, 8, 0},
                         Case{1, 4, 8, 0}, Case{-1, 16, 8, 0}}) {
        AudioData sound("s", c.channels, 8000, c.bps, std::vector<std::uint8_t>(c.bytes, 1));
        EXPECT_EQ(sound.length, c.length) << c.channels << " ch, " << c.bps << " bits, " << c.bytes << " bytes";
        EXPECT_EQ(sound.iterator()->hasNext(), c.length > 0);
    }
}

// The first argument is the channel and the second the frame. The expectations fit an offset of
// frame * channels + channel with any negative offset read as sample 0: -1 + 0 and -5*2 + 0 both
// land on the first byte pair.
TEST(AudioData, AddressesChannelsWithinFramesAndClampsBeforeTheStart) {
    // Stereo 16-bit: frame 0 = (1, 2), frame 1 = (3, -4).
    AudioData sound("s", 2, 44100, 16, {0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0xFC, 0xFF});
    EXPECT_EQ(sound.getSampleInt(0, 0), 1);
    EXPECT_EQ(sound.getSampleInt(1, 0), 2);
    EXPECT_EQ(sound.getSampleInt(0, 1), 3);
    EXPECT_EQ(sound.getSampleInt(1, 1), -4);
    EXPECT_EQ(sound.getSampleInt(-1, 0), 1);  // position below 0 reads from the start
    EXPECT_EQ(sound.getSampleInt(0, -5), 1);
}

// The stray third byte is only half a frame, so frame 1 is already past the end. Positions as
// large as INT32_MAX must raise too, instead of landing inside the data.
TEST(AudioData, ReadingPastTheEndRaisesEndOfData) {
    AudioData sound("s", 1, 8000, 16, {0x01, 0x00, 0x02});  // one whole frame and a stray byte
    EXPECT_EQ(sound.getSampleInt(0, 0), 1);
    EXPECT_THROW(sound.getSampleInt(0, 1), vek::EofError);
    EXPECT_THROW(sound.getSampleInt(0, 2), vek::EofError);
    EXPECT_THROW(sound.getSampleInt(0, INT32_MAX), vek::EofError);
    EXPECT_THROW(sound.getSampleFloat(INT32_MAX, INT32_MAX), vek::EofError);
}

// At 8 bits, 0x40 reads as 64/128 = 0.5, and 0x80 and 0xC0 read as -1.0 and -0.5. Keys count
// frames from 0, and next() after the last frame throws.
TEST(AudioDataStream, YieldsEveryFrameOnceWithItsChannelsInOrder) {
    // Stereo 8-bit, 3 frames.
    AudioData sound("shot", 2, 11025, 8, {0x00, 0x40, 0x80, 0xC0, 0x7F, 0x01});
    auto stream = sound.iterator();
    EXPECT_EQ(stream->numChannels, 2);
    EXPECT_EQ(stream->sampleRate, 11025);
    EXPECT_EQ(stream->numSamples, 3);

    const std::vector<std::vector<double>> expected = {{0.0, 0.5}, {-1.0, -0.5}, {127.0 / 128, 1.0 / 128}};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(stream->hasNext());
        const auto frame = stream->next();
        EXPECT_EQ(frame.key, i);
        EXPECT_EQ(frame.value, expected[i]);
    }
    EXPECT_FALSE(stream->hasNext());
    EXPECT_THROW(stream->next(), vek::Error);
}

// Six bytes of stereo 16-bit make one 4-byte frame plus two leftover bytes, and the stream never
// yields the leftovers.
TEST(AudioDataStream, StopsAtTheLastWholeFrameAndYieldsNothingForAnEmptySound) {
    AudioData partial("p", 2, 8000, 16, {1, 0, 2, 0, 3, 0});  // a frame and half of another
    auto stream = partial.iterator();
    ASSERT_TRUE(stream->hasNext());
    EXPECT_EQ(stream->next().value, (std::vector<double>{1.0 / 32768, 2.0 / 32768}));
    EXPECT_FALSE(stream->hasNext());

    AudioData empty("e", 1, 8000, 16, {});
    EXPECT_EQ(empty.iterator()->numSamples, 0);
    EXPECT_FALSE(empty.iterator()->hasNext());
}

}  // namespace
