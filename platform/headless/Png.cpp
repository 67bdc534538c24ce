/*
 * Forwards each headless PNG call to png::writeRgb or png::readRgb unchanged; the BitmapData
 * overload passes the bitmap's width, height and pixels, and readPng fills width and height
 * through its references.
 */
#include "headless/Png.hpp"

#include "png/PngFile.hpp"

namespace plat::headless {

void writePng(const std::filesystem::path& file, int width, int height, const std::uint32_t* argb) {
    png::writeRgb(file, width, height, argb);
}

void writePng(const std::filesystem::path& file, const BitmapData& data) {
    png::writeRgb(file, data.width(), data.height(), data.pixels());
}

std::vector<std::uint32_t> readPng(const std::filesystem::path& file, int& width, int& height) {
    return png::readRgb(file, width, height);
}

}  // namespace plat::headless
