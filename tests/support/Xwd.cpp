/*
 * Decodes an xwd dump into opaque 0xFFRRGGBB pixels. It reads the big-endian header fields it
 * needs and rejects anything but version 7, format 2, at 24 or 32 bits per pixel. It checks that
 * every row fits in the file, then assembles each pixel in the dump's byte order and pulls red,
 * green and blue out through the header's masks.
 */
#include "support/Xwd.hpp"

#include <fstream>
#include <iterator>

namespace support {

namespace {

std::uint32_t channel(std::uint32_t v, std::uint32_t mask) {
    // A zero mask would leave the shift loop with no set bit to stop at, so it yields 0 first.
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1u)) ++shift;
    // Shifts down to the mask's lowest set bit and keeps 8 bits; a mask of 0x00FF0000 shifts by
    // 16.
    return ((v & mask) >> shift) & 0xFFu;
}

}  // namespace

// A big-endian header, a colour table, then rows of pixels in the dump's own byte order.
bool readXwd(const std::string& file, XwdImage& out, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return why = "cannot open the dump", false;
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 100) return why = "dump too short", false;
    const auto be32 = [&](std::size_t at) {
        return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
               std::uint32_t{b[at + 3]};
    };
    // Reads the fields at their fixed byte offsets in the header.
    const std::uint32_t headerSize = be32(0), version = be32(4), format = be32(8), width = be32(16), height = be32(20),
                        byteOrder = be32(28), bpp = be32(44), bytesPerLine = be32(48), redMask = be32(56),
                        greenMask = be32(60), blueMask = be32(64), colours = be32(76);
    if (version != 7 || format != 2 || (bpp != 24 && bpp != 32)) return why = "not a 24- or 32-bit ZPixmap dump", false;
    // The 8192 cap keeps width * step and the row sizes far below 32-bit overflow.
    if (width == 0 || height == 0 || width > 8192 || height > 8192) return why = "odd size", false;
    // Skips the header and the colour table, which holds 12 bytes per entry.
    const std::size_t start = std::size_t{headerSize} + std::size_t{colours} * 12;
    const std::size_t step = bpp / 8;
    // Each row must hold width pixels, and the whole pixel area must lie inside the file.
    if (bytesPerLine < width * step || start + std::size_t{bytesPerLine} * height > b.size()) {
        return why = "dump cut short", false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.pixels.assign(std::size_t{width} * height, 0);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = &b[start + std::size_t{y} * bytesPerLine + x * step];
            std::uint32_t v = 0;
            // With byteOrder 0 the first byte is least significant, so bytes 11 22 33 44 give
            // 0x44332211; otherwise the order is reversed.
            for (std::size_t i = 0; i < step; ++i) v |= std::uint32_t{p[byteOrder == 0 ? i : step - 1 - i]} << (8 * i);
            // Alpha is forced opaque whatever the dump holds.
            out.pixels[std::size_t{y} * width + x] =
                0xFF000000u | (channel(v, redMask) << 16) | (channel(v, greenMask) << 8) | channel(v, blueMask);
        }
    }
    return true;
}

}  // namespace support
