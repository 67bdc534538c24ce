#pragma once
// A byte buffer holding a grid of cells, row after row, `width` cells per row.
#include <cstdint>
#include <vector>

namespace vek::tools {

class BytesTools {
public:
    using Bytes = std::vector<std::uint8_t>;

    BytesTools() = delete;

    // A new buffer of the w x h block at (x, y), bpp bytes per cell. A block reaching outside the
    // source throws vek::Error("Outside bounds").
    static Bytes copyRect(const Bytes& bytes, int width, int x, int y, int w, int h, int bpp = 1);

    // The byte at x + width * y; 0 outside the buffer.
    static int getxy(const Bytes& bytes, int width, int x, int y) {
        const std::int64_t pos = static_cast<std::int64_t>(x) + static_cast<std::int64_t>(width) * y;
        if (pos < 0 || pos >= static_cast<std::int64_t>(bytes.size())) return 0;
        return bytes[static_cast<std::size_t>(pos)];
    }

    // Stores the low byte of value at x + width * y. A negative position stores nothing; a position past the
    // end first grows the buffer (with zeros) to position + 1 bytes.
    static void setxy(Bytes& bytes, int width, int x, int y, int value);
};

}  // namespace vek::tools
