// rom.bin is inflated as it is read: a file that is no zlib stream is refused on its first bytes, and a
// good one takes about what it inflates to, never a buffer sized from a guess.
#include "vek/rom/Inflater.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "support/HeapPeak.hpp"
#include "vek/Error.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/rom/RomFile.hpp"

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

// The most the output's block holds: the first step of 256 KiB, or the image and one step more, an
// eighth of it within 64 KiB and 1 MiB.
std::size_t blockFor(std::size_t size) {
    return std::max(std::size_t{256} << 10, size + std::clamp(size / 8, std::size_t{64} << 10, std::size_t{1} << 20));
}

// zlib's state and its window of 32 KiB, counted as the heap's, and a little for the allocator.
constexpr std::size_t kZlibMemory = std::size_t{48} << 10;

// Noise does not shrink, so a buffer guessed from the stream's length would be four times the image;
// blocks copied into one at the end, or a buffer that doubles, would be twice. Each size lands on a
// different point of the growth: within the first step, just past it, well into the 1 MiB steps.
TEST(Inflater, AStreamPeaksAtItsImageAndOneStepOfRoom) {
    for (const std::size_t size : {std::size_t{1000}, std::size_t{(256 << 10) + 1}, std::size_t{(1 << 20) - 1},
                                   std::size_t{(4 << 20) + 1}, std::size_t{12 << 20}}) {
        const Bytes image = noise(size);
        const Bytes packed = Rom::deflate(image);
        vek::rom::InflatedImage out;
        const std::size_t heap = support::peakAllocation([&] { out = Rom::inflate(packed); });
        EXPECT_EQ(out, image) << size;
        EXPECT_LE(out.capacity(), blockFor(size)) << size;
        EXPECT_LE(heap, blockFor(size) + kZlibMemory) << size;
        // zlib's window of 32 KiB and its state of about 7 KiB are counted too, the window once.
        EXPECT_GE(heap, out.capacity() + (std::size_t{36} << 10)) << size;
    }
}

// The file is read a block at a time, never held whole beside the image.
TEST(Inflater, AFilePeaksAtItsImageAndOneStepOfRoom) {
    const Bytes image = noise(std::size_t{3} << 20);
    const Bytes packed = Rom::deflate(image);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("inflater-peak-" + std::to_string(::getpid()) + ".bin");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    vek::rom::InflatedImage out;
    const std::size_t heap = support::peakAllocation([&] { out = vek::rom::inflateRomFile(path); });
    std::filesystem::remove(path);
    EXPECT_EQ(out, image);
    constexpr std::size_t kReadBlock = std::size_t{64} << 10;
    EXPECT_LE(heap, blockFor(image.size()) + kZlibMemory + kReadBlock);
}

// A limit on the heap holds for the image's block and for zlib's memory: each is refused, not served
// past the limit, and the refusal names the stage.
TEST(Inflater, TheImageIsCountedAndLimitedAsTheHeapIs) {
    const Bytes image = noise(std::size_t{2} << 20);
    const Bytes packed = Rom::deflate(image);
    const std::size_t before = support::liveHeapBytes();
    {
        const vek::rom::InflatedImage out = Rom::inflate(packed);
        EXPECT_GE(support::liveHeapBytes() - before, image.size());
    }
    EXPECT_EQ(support::liveHeapBytes(), before);
    support::resetHeapPeak();
    {
        support::HeapCap cap(std::size_t{1} << 20);
        EXPECT_THROW(Rom::inflate(packed), plat::heap::OutOfHeap);
    }
    {
        support::HeapCap cap(std::size_t{16} << 10);  // not even zlib's window
        plat::heap::Task stage("inflating rom.bin");
        EXPECT_THAT([&] { Rom::inflate(packed); },
                    ThrowsMessage<plat::heap::OutOfHeap>(StrEq("Out of memory while inflating rom.bin")));
    }
    EXPECT_LE(support::peakHeapBytes() - before, std::size_t{1} << 20);
    EXPECT_EQ(support::liveHeapBytes(), before);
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
