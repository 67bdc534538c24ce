#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "rompack/RomListing.hpp"
#include "vek/Error.hpp"

namespace {

namespace fs = std::filesystem;

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The sheet goes out as a packed ROM does: a device is refused with a clear error, nothing is left
// allocated (LeakSanitizer runs at exit), and the device is untouched. The device is a full one made
// in the test's own folder, never the machine's /dev/full: a broken writer must not rename over that.
TEST(SheetPng, ADeviceIsRefusedUntouchedAndLeaksNothing) {
    std::string dir = (fs::temp_directory_path() / "sheetpng_XXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr) << std::strerror(errno);
    const std::string full = dir + "/full";
    if (::mknod(full.c_str(), S_IFCHR | 0600, ::makedev(1, 7)) != 0) {
        fs::remove_all(dir);
        GTEST_SKIP() << "no device node can be made here";
    }
    rompack::Picture sheet;
    sheet.width = 96;
    sheet.height = 48;
    sheet.pixels.assign(96 * 48, 0x3C3CD8);
    EXPECT_THAT([&] { rompack::writePng(sheet, full); },
                ThrowsMessage<vek::Error>(AllOf(HasSubstr(full), HasSubstr("not a regular file"))));
    EXPECT_TRUE(fs::is_character_file(full));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

}  // namespace
