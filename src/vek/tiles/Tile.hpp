#pragma once
// One square image of palette indices; index 0 is transparent wherever tiles are drawn.
#include <cstdint>
#include <span>
#include <vector>

namespace vek {
class ColorMap;
}
namespace vek::display {
class FrameBuffer;
}

namespace vek::tiles {

class Tile {
public:
    int size;                            // width and height in pixels
    std::vector<std::uint8_t> indecies;  // row by row; pixel (x, y) is byte x + y * size

    // A tile of size x size zero bytes. Throws vek::Error for a negative size.
    explicit Tile(int size);
    // Keeps the given buffer (moved in, not copied); a shorter buffer reads as 0 past its end.
    Tile(int size, std::vector<std::uint8_t> indecies);

    // Writes outside the tile (or past a short buffer) are ignored.
    void setIndex(int x, int y, int index);
    void fill(int index);
    // Copies the size x size block at (x, y) of an indexed image of `stride` bytes per row.
    // Only bytes inside both buffers are copied; the rest of the tile keeps its value.
    void yank(std::span<const std::uint8_t> src, int stride, int x, int y);

    // Draws with the top-left corner at (x, y). A stored 0 is skipped; the colour map applies
    // after that test, so a pixel it maps to 0 is still written as 0.
    static void drawTile(display::FrameBuffer& fb, const Tile& tile, int x, int y, const ColorMap* colorMap = nullptr);
};

}  // namespace vek::tiles
