#include "headless/Png.hpp"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace plat::headless {

void writePng(const std::filesystem::path& file, int width, int height, const std::uint32_t* argb) {
    if (width < 1 || height < 1 || !argb) throw std::runtime_error("Cannot write an empty picture to " + file.string());
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i) {
        rgb[3 * i] = static_cast<std::uint8_t>(argb[i] >> 16);
        rgb[3 * i + 1] = static_cast<std::uint8_t>(argb[i] >> 8);
        rgb[3 * i + 2] = static_cast<std::uint8_t>(argb[i]);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, file.string().c_str(), 0, rgb.data(), 0, nullptr)) {
        const std::string why = image.message;
        png_image_free(&image);
        throw std::runtime_error("Cannot write " + file.string() + ": " + why);
    }
}

void writePng(const std::filesystem::path& file, const BitmapData& data) {
    writePng(file, data.width(), data.height(), data.pixels());
}

std::vector<std::uint32_t> readPng(const std::filesystem::path& file, int& width, int& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.string().c_str())) {
        throw std::runtime_error("Cannot read " + file.string() + ": " + image.message);
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        const std::string why = image.message;
        png_image_free(&image);
        throw std::runtime_error("Cannot read " + file.string() + ": " + why);
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = 0xFF000000u | (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    }
    return out;
}

}  // namespace plat::headless
