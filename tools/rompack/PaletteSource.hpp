#pragma once
// The palette file: one colour a line, "INDEX CHAR RRGGBB [role...]", in index order. The char is
// how tile, sprite and glyph grids name that index.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rompack {

class PaletteSource {
public:
    // The palette file's text; PackError for a gap in the indices, a char used twice, a bad colour, or
    // more than 255 colours.
    static PaletteSource parse(const std::string& path, std::string_view text);

    std::string path;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB by index
    std::vector<char> charOf;        // by index

    // The index a grid char stands for, or -1.
    int indexOf(char c) const { return byChar_[static_cast<unsigned char>(c)]; }

private:
    std::array<int, 256> byChar_{};
};

}  // namespace rompack
