#include "png/PngFile.hpp"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace plat::png {

namespace {

png_image emptyImage() {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    return image;
}

[[noreturn]] void cannotWrite(const std::filesystem::path& file, const std::string& why) {
    throw std::runtime_error("Cannot write " + file.string() + ": " + why);
}

// Encoded bytes go out through our own stream: libpng's file writer removes the path when a write
// fails, which must never happen to a device such as /dev/full.
void writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) cannotWrite(file, std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    const int writeErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written) cannotWrite(file, std::strerror(writeErrno));
    if (!closed) cannotWrite(file, std::strerror(errno));
}

// The encoded file, or nothing with `why` set.
std::vector<std::uint8_t> encode(int width, int height, const std::uint32_t* pixels, std::string& why) {
    if (width < 1 || height < 1 || !pixels) {
        why = "empty picture";
        return {};
    }
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i) {
        rgb[3 * i] = static_cast<std::uint8_t>(pixels[i] >> 16);
        rgb[3 * i + 1] = static_cast<std::uint8_t>(pixels[i] >> 8);
        rgb[3 * i + 2] = static_cast<std::uint8_t>(pixels[i]);
    }
    png_image image = emptyImage();
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // First call sizes the encoding, second fills it; both free libpng's state themselves.
    png_alloc_size_t size = 0;
    std::vector<std::uint8_t> encoded;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
        encoded.resize(size);
        if (png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb.data(), 0, nullptr)) {
            encoded.resize(size);
            return encoded;
        }
    }
    why = image.message;
    return {};
}

}  // namespace

std::vector<std::uint8_t> encodeRgb(int width, int height, const std::uint32_t* pixels) {
    std::string why;
    std::vector<std::uint8_t> encoded = encode(width, height, pixels, why);
    if (!why.empty()) throw std::runtime_error("Cannot encode a PNG: " + why);
    return encoded;
}

void writeRgb(const std::filesystem::path& file, int width, int height, const std::uint32_t* pixels) {
    std::string why;
    const std::vector<std::uint8_t> encoded = encode(width, height, pixels, why);
    if (!why.empty()) cannotWrite(file, why);
    writeBytes(file, encoded);
}

std::vector<std::uint32_t> readRgb(const std::filesystem::path& file, int& width, int& height) {
    png_image image = emptyImage();
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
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
        out[i] =
            0xFF000000u | (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    }
    return out;
}

}  // namespace plat::png
