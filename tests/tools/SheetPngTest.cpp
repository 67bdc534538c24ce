#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "rompack/RomListing.hpp"
#include "vek/Error.hpp"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The sheet goes out as a packed ROM does: a device is refused with a clear error, nothing is left
// allocated (LeakSanitizer runs at exit), and the device is untouched.
TEST(SheetPng, ADeviceIsRefusedUntouchedAndLeaksNothing) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    rompack::Picture sheet;
    sheet.width = 96;
    sheet.height = 48;
    sheet.pixels.assign(96 * 48, 0x3C3CD8);
    EXPECT_THAT([&] { rompack::writePng(sheet, "/dev/full"); },
                ThrowsMessage<vek::Error>(AllOf(HasSubstr("/dev/full"), HasSubstr("not a regular file"))));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

}  // namespace
