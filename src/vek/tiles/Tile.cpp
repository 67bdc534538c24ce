#include "vek/tiles/Tile.hpp"

#include <algorithm>
#include <string>

#include "vek/ColorMap.hpp"
#include "vek/Error.hpp"
#include "vek/display/FrameBuffer.hpp"

namespace vek::tiles {

Tile::Tile(int size) : Tile(size, std::vector<std::uint8_t>(size > 0 ? std::size_t(size) * std::size_t(size) : 0)) {}

Tile::Tile(int size, std::vector<std::uint8_t> indecies) : size(size), indecies(std::move(indecies)) {
    if (size < 0) throw Error("Invalid tile size " + std::to_string(size));
}

void Tile::setIndex(int x, int y, int index) {
    if (x < 0 || y < 0 || x >= size || y >= size) return;
    const std::size_t at = std::size_t(x) + std::size_t(y) * std::size_t(size);
    if (at < indecies.size()) indecies[at] = static_cast<std::uint8_t>(index);
}

void Tile::fill(int index) { std::fill(indecies.begin(), indecies.end(), static_cast<std::uint8_t>(index)); }

void Tile::yank(std::span<const std::uint8_t> src, int stride, int x, int y) {
    // Offsets in 64 bits: a stride or position from outside must not overflow into a valid-looking offset.
    std::int64_t o = std::int64_t(x) + std::int64_t(stride) * y;
    const std::int64_t srcLen = static_cast<std::int64_t>(src.size());
    const std::int64_t dstLen = static_cast<std::int64_t>(indecies.size());
    for (int r = 0; r < size; ++r, o += stride) {
        std::int64_t from = o, to = std::int64_t(r) * size, n = size;
        if (from < 0) {
            to -= from;
            n += from;
            from = 0;
        }
        n = std::min({n, srcLen - from, dstLen - to});
        if (n > 0) std::copy_n(src.begin() + from, n, indecies.begin() + to);
    }
}

void Tile::drawTile(display::FrameBuffer& fb, const Tile& tile, int x, int y, const ColorMap* colorMap) {
    const int s = tile.size;
    const std::uint8_t* data = tile.indecies.data();
    const std::size_t len = tile.indecies.size();
    for (int r = 0; r < s; ++r) {
        const std::size_t rowStart = std::size_t(r) * std::size_t(s);
        if (rowStart >= len) break;  // the rest reads as 0: transparent
        const int n = static_cast<int>(std::min<std::size_t>(s, len - rowStart));
        // Rows count on modulo 2^32, as the columns of a row do: no overflow for a tile at the end of the range.
        const int row = static_cast<int>(static_cast<unsigned>(y) + static_cast<unsigned>(r));
        fb.setIndexRow(x, row, data + rowStart, 1, n, colorMap, display::FrameBuffer::Skip::StoredZero);
    }
}

}  // namespace vek::tiles
