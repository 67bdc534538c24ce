#include "vek/tools/BytesTools.hpp"

#include <algorithm>
#include <limits>

#include "vek/Error.hpp"

namespace vek::tools {

BytesTools::Bytes BytesTools::copyRect(const Bytes& bytes, int width, int x, int y, int w, int h, int bpp) {
    if (w < 0 || h < 0 || bpp < 0) throw Error("Outside bounds");
    const std::int64_t rowBytes = static_cast<std::int64_t>(w) * bpp;
    Bytes out;
    if (rowBytes == 0 || h == 0) return out;
    for (std::int64_t r = 0; r < h; ++r) {
        // Every row is checked before anything is allocated, so a bad block copies nothing.
        const std::int64_t from = static_cast<std::int64_t>(bpp) * (static_cast<std::int64_t>(width) * (y + r) + x);
        if (from < 0 || from + rowBytes > static_cast<std::int64_t>(bytes.size())) throw Error("Outside bounds");
    }
    out.resize(static_cast<std::size_t>(rowBytes * h));
    for (std::int64_t r = 0; r < h; ++r) {
        const std::int64_t from = static_cast<std::int64_t>(bpp) * (static_cast<std::int64_t>(width) * (y + r) + x);
        std::copy_n(bytes.begin() + from, rowBytes, out.begin() + r * rowBytes);
    }
    return out;
}

void BytesTools::setxy(Bytes& bytes, int width, int x, int y, int value) {
    const std::int64_t pos = static_cast<std::int64_t>(x) + static_cast<std::int64_t>(width) * y;
    // A position beyond what a 32-bit length can address is as unusable as a negative one.
    if (pos < 0 || pos >= std::numeric_limits<std::int32_t>::max()) return;
    if (pos >= static_cast<std::int64_t>(bytes.size())) bytes.resize(static_cast<std::size_t>(pos) + 1, 0);
    bytes[static_cast<std::size_t>(pos)] = static_cast<std::uint8_t>(value);
}

}  // namespace vek::tools
