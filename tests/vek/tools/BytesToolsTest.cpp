#include "vek/tools/BytesTools.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "vek/Error.hpp"
#include "vek/tools/ResolutionTools.hpp"

using vek::tools::BytesTools;

namespace {

// A 4 x 3 grid whose cell at (x, y) holds 10 * y + x.
BytesTools::Bytes grid() {
    BytesTools::Bytes b;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) b.push_back(static_cast<std::uint8_t>(10 * y + x));
    return b;
}

TEST(BytesTools, CopyRectCutsRowsOfCells) {
    EXPECT_EQ(BytesTools::copyRect(grid(), 4, 1, 1, 2, 2), (BytesTools::Bytes{11, 12, 21, 22}));
    // two bytes per cell: the 4-byte rows are 2 cells wide
    EXPECT_EQ(BytesTools::copyRect(grid(), 2, 1, 1, 1, 2, 2), (BytesTools::Bytes{12, 13, 22, 23}));
    EXPECT_TRUE(BytesTools::copyRect(grid(), 4, 0, 0, 0, 3).empty());
}

TEST(BytesTools, CopyRectOutsideTheSourceThrows) {
    // A row that runs past its width reads the next row: still inside the buffer.
    EXPECT_EQ(BytesTools::copyRect(grid(), 4, 3, 0, 2, 1), (BytesTools::Bytes{3, 10}));
    for (auto [x, y, w, h] :
         {std::array{3, 2, 2, 1}, std::array{0, 2, 1, 2}, std::array{-1, 0, 1, 1}, std::array{0, 0, -1, 1}}) {
        EXPECT_THROW(BytesTools::copyRect(grid(), 4, x, y, w, h), vek::Error) << x << "," << y << " " << w << "x" << h;
    }
}

TEST(BytesTools, GetxyAndSetxy) {
    auto b = grid();
    EXPECT_EQ(BytesTools::getxy(b, 4, 2, 1), 12);
    EXPECT_EQ(BytesTools::getxy(b, 4, 4, 0), 10);  // x past the width reads the next row
    EXPECT_EQ(BytesTools::getxy(b, 4, -1, 0), 0);
    EXPECT_EQ(BytesTools::getxy(b, 4, 0, 3), 0);

    BytesTools::setxy(b, 4, 1, 0, 0x1FF);
    EXPECT_EQ(b[1], 0xFF);
    BytesTools::setxy(b, 4, -1, 0, 7);
    EXPECT_EQ(b.size(), 12u);
    BytesTools::setxy(b, 4, 1, 3, 9);  // position 13: grows to 14 bytes
    ASSERT_EQ(b.size(), 14u);
    EXPECT_EQ(b[13], 9);
    EXPECT_EQ(b[12], 0);
}

TEST(ResolutionTools, PixelSize) {
    using vek::Resolution;
    using vek::tools::PixelSize;
    using vek::tools::ResolutionTools;
    EXPECT_EQ(ResolutionTools::pixelSize(Resolution::PIXELS(256, 240)), (PixelSize{256, 240}));
    EXPECT_EQ(ResolutionTools::pixelSize(Resolution::TILES(8, 32, 30)), (PixelSize{256, 240}));
    EXPECT_EQ(Resolution::TILES(8, 1, 1).index(), 0);
    EXPECT_EQ(Resolution::PIXELS(1, 1).index(), 1);
}

}  // namespace
