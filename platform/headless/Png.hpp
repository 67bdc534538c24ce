#pragma once
// PNG files of 0xAARRGGBB pixels (for captures and test output).
#include <cstdint>
#include <filesystem>
#include <vector>

#include "plat/BitmapData.hpp"

namespace plat::headless {

// Writes width x height pixels, row by row, as 8-bit RGB (alpha dropped: what is shown is opaque).
// Throws std::runtime_error when the file cannot be written.
void writePng(const std::filesystem::path& file, int width, int height, const std::uint32_t* argb);
void writePng(const std::filesystem::path& file, const BitmapData& data);

// Reads a PNG back as 0xFFRRGGBB pixels; throws std::runtime_error on a damaged or unreadable file.
std::vector<std::uint32_t> readPng(const std::filesystem::path& file, int& width, int& height);

}  // namespace plat::headless
