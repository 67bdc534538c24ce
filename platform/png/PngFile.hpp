#pragma once
// 8-bit RGB PNG files on libpng, its memory from the counted heap: the one PNG reader and writer of the tree.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace plat::png {

// The PNG file of width x height pixels, row by row, each 0x..RRGGBB (the top byte is dropped).
// Throws std::runtime_error for an empty picture or one libpng cannot encode.
std::vector<std::uint8_t> encodeRgb(int width, int height, const std::uint32_t* pixels);
// encodeRgb written to file. Throws std::runtime_error naming the file and the reason when it cannot be
// written (a full disk too).
void writeRgb(const std::filesystem::path& file, int width, int height, const std::uint32_t* pixels);

// Reads a PNG as 0xFFRRGGBB pixels; throws std::runtime_error on a damaged or unreadable file.
std::vector<std::uint32_t> readRgb(const std::filesystem::path& file, int& width, int& height);

}  // namespace plat::png
