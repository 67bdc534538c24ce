#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "plat/Heap.hpp"
#include "png/PngFile.hpp"

namespace {

namespace png = plat::png;
using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(PngFile, KeepsRgbAndDropsTheTopByte) {
    const auto file = std::filesystem::temp_directory_path() / ("png_file_" + std::to_string(::getpid()) + ".png");
    const std::vector<std::uint32_t> px = {0x00112233, 0x7F445566, 0xFF778899, 0x12ABCDEF, 0x00000000, 0xFFFFFFFF};
    png::writeRgb(file, 3, 2, px.data());
    int w = 0, h = 0;
    const auto back = png::readRgb(file, w, h);
    std::filesystem::remove(file);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(back,
              (std::vector<std::uint32_t>{0xFF112233, 0xFF445566, 0xFF778899, 0xFFABCDEF, 0xFF000000, 0xFFFFFFFF}));
}

// A full disk shows only when the bytes are flushed; the device itself must be left where it is. The
// device is one of the test's own, never the machine's /dev/full.
TEST(PngFile, AFullDeviceFailsWithItsReasonAndStaysInPlace) {
    std::string dir = (std::filesystem::temp_directory_path() / "png_full_XXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr) << std::strerror(errno);
    const std::string full = dir + "/full";
    if (::mknod(full.c_str(), S_IFCHR | 0600, ::makedev(1, 7)) != 0) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "no device node can be made here";
    }
    const std::vector<std::uint32_t> px(64 * 64, 0x00336699);
    EXPECT_THAT([&] { png::writeRgb(full, 64, 64, px.data()); },
                ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(full), HasSubstr("No space left"))));
    EXPECT_TRUE(std::filesystem::is_character_file(full));
    std::filesystem::remove_all(dir);
}

TEST(PngFile, EmptyPicturesAndMissingFilesAreRefused) {
    const std::uint32_t one = 0;
    EXPECT_THAT([&] { png::writeRgb("/tmp/never.png", 0, 1, &one); },
                ThrowsMessage<std::runtime_error>(HasSubstr("empty picture")));
    int w = 0, h = 0;
    EXPECT_THAT([&] { png::readRgb("/nonexistent/dir/x.png", w, h); },
                ThrowsMessage<std::runtime_error>(HasSubstr("Cannot read /nonexistent/dir/x.png")));
}

// libpng's own memory is the counted heap's: under a limit too small for zlib's state in it (7 KB to read,
// far more to write) but with room for the messages, whatever the length of the folder's path, a picture
// of one pixel can be neither written nor read, and each says so.
TEST(PngFile, LibpngsOwnMemoryIsHeldToTheHeapLimit) {
    const auto file = std::filesystem::temp_directory_path() / ("png_heap_" + std::to_string(::getpid()) + ".png");
    const std::uint32_t px = 0x123456;
    png::writeRgb(file, 1, 1, &px);
    int w = 0, h = 0;
    {
        const plat::heap::Limit limit(4 << 10);
        EXPECT_THAT([&] { png::encodeRgb(1, 1, &px); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("Cannot encode a PNG: ")));
        EXPECT_THAT([&] { png::readRgb(file, w, h); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("Cannot read " + file.string() + ": ")));
    }
    EXPECT_EQ(png::readRgb(file, w, h), std::vector<std::uint32_t>{0xFF123456});
    std::filesystem::remove(file);
}

}  // namespace
