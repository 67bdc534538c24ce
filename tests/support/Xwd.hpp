#pragma once
// X window dumps as the window tests take them (xwd): 24- or 32-bit ZPixmap only.
#include <cstdint>
#include <string>
#include <vector>

namespace support {

struct XwdImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xFFRRGGBB, row by row
};

// False, with why set, for a file that is missing, cut short or not such a dump.
bool readXwd(const std::string& file, XwdImage& out, std::string& why);

}  // namespace support
