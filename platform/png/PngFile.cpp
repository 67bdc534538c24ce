/*
 * Reads and writes 8-bit RGB PNG files through libpng, with libpng's memory taken from the counted
 * heap. To write, encode packs each 0x..RRGGBB pixel into three bytes, writeRows has libpng encode
 * them into a Sink's vector, and writeRgb stores the result with its own stream. To read, readRgb
 * opens the file, readHeader sets transforms that bring any PNG to 8-bit RGB, readRows fills one
 * buffer through row pointers, and the bytes are repacked as 0xFFRRGGBB. A libpng failure makes
 * pngError store the message in the PngState's Errors and jump back to the last setjmp, and the
 * callers turn that message into std::runtime_error.
 */
#include "png/PngFile.hpp"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "plat/CHeap.hpp"

namespace plat::png {

namespace {

// libpng's memory comes from the counted heap. Its errors come back by longjmp, so each frame that calls
// setjmp holds plain data only, and the message is kept here for the caller.
struct Errors {
    // A fixed array rather than a std::string, because a longjmp skips destructors; snprintf cuts
    // longer messages to 159 characters.
    char text[160] = "";
};

void pngError(png_structp png, png_const_charp message) {
    auto* errors = static_cast<Errors*>(png_get_error_ptr(png));
    std::snprintf(errors->text, sizeof errors->text, "%s", message);
    // pngError must not return to libpng; this jump lands in the setjmp of whichever of writeRows,
    // readHeader or readRows is running.
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

png_voidp pngMalloc(png_structp, png_alloc_size_t size) { return heap::cMalloc(size); }
void pngFree(png_structp, png_voidp block) { heap::cFree(block); }

// The encoded bytes, gathered as libpng writes them; `full` once they could not grow.
struct Sink {
    std::vector<std::uint8_t>* bytes;
    bool full = false;
};

// std::bad_alloc is caught here because no exception may unwind through libpng's C frames; the
// failure is passed to png_error only after the catch block has ended.
void pngWrite(png_structp png, png_bytep data, png_size_t size) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    try {
        sink->bytes->insert(sink->bytes->end(), data, data + size);
    } catch (const std::bad_alloc&) {
        sink->full = true;
    }
    if (sink->full) png_error(png, "out of memory");
}

void pngFlush(png_structp) {}

// 8-bit RGB rows, no interlace, marked sRGB: what libpng's simplified writer makes of such a picture.
bool writeRows(png_structp png, png_infop info, Sink* sink, int width, int height, const std::uint8_t* rgb) {
    // setjmp returns nonzero when pngError jumps back; by then the message is already in the
    // state's Errors.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, sink, pngWrite, pngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_write_info(png, info);
    // Three bytes a pixel: a width of 768 gives rows of 2304 bytes.
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y) png_write_row(png, rgb + stride * static_cast<std::size_t>(y));
    png_write_end(png, info);
    return true;
}

// The header of an open file, with the transforms that turn any PNG into 8-bit RGB rows.
bool readHeader(png_structp png, png_infop info, std::FILE* f, png_uint_32* width, png_uint_32* height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, f);
    png_read_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    // Palette and low-bit grey are expanded to 8 bits and transparency to alpha, 16-bit samples
    // are scaled to 8, alpha is dropped and grey is copied to RGB; interlace handling lets
    // png_read_image deliver whole rows of an interlaced file.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // readRgb allocates width times 3 bytes for each row, so any other row size is refused through
    // png_error.
    if (png_get_rowbytes(png, info) != std::size_t{*width} * 3) png_error(png, "rows of an unexpected size");
    return true;
}

bool readRows(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

// libpng's state for one read or one write, freed as it goes.
class PngState {
public:
    // The address of errors is given to libpng as its error pointer, so the state must stay where
    // it is, which is why copying is deleted. If either structure cannot be made, ready is false
    // and the message reads out of memory.
    explicit PngState(bool write) : write_(write) {
        png_ = write ? png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &errors, pngError, pngWarning, nullptr,
                                                 pngMalloc, pngFree)
                     : png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &errors, pngError, pngWarning, nullptr,
                                                pngMalloc, pngFree);
        if (png_) info_ = png_create_info_struct(png_);
        if (!info_) std::snprintf(errors.text, sizeof errors.text, "out of memory");
    }
    ~PngState() {
        if (write_)
            png_destroy_write_struct(&png_, &info_);
        else
            png_destroy_read_struct(&png_, &info_, nullptr);
    }
    PngState(const PngState&) = delete;
    PngState& operator=(const PngState&) = delete;

    bool ready() const { return info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }
    Errors errors;

private:
    bool write_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

[[noreturn]] void cannotWrite(const std::filesystem::path& file, const std::string& why) {
    throw std::runtime_error("Cannot write " + file.string() + ": " + why);
}

// Encoded bytes go out through our own stream: libpng's file writer removes the path when a write
// fails, which must never happen to a device such as /dev/full.
void writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) cannotWrite(file, std::strerror(errno));
    // fflush makes buffered write errors, such as a full disk, show up here; errno is saved before
    // fclose can change it, and a write error is reported ahead of a close error.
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
        // The top byte is dropped: 0xFF336699 becomes 0x33, 0x66, 0x99.
        rgb[3 * i] = static_cast<std::uint8_t>(pixels[i] >> 16);
        rgb[3 * i + 1] = static_cast<std::uint8_t>(pixels[i] >> 8);
        rgb[3 * i + 2] = static_cast<std::uint8_t>(pixels[i]);
    }
    std::vector<std::uint8_t> encoded;
    PngState state(true);
    Sink sink{&encoded};
    // On failure, why takes the message libpng left, or "out of memory" when the state was never
    // ready.
    if (state.ready() && writeRows(state.png(), state.info(), &sink, width, height, rgb.data())) return encoded;
    why = state.errors.text;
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
    const auto cannotRead = [&](const std::string& why) {
        return std::runtime_error("Cannot read " + file.string() + ": " + why);
    };
    // f is declared before state, so libpng's structures are destroyed before the file they read
    // is closed, even when a throw leaves early.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!f) throw cannotRead(std::strerror(errno));
    PngState state(false);
    png_uint_32 w = 0, h = 0;
    if (!state.ready() || !readHeader(state.png(), state.info(), f.get(), &w, &h)) throw cannotRead(state.errors.text);
    std::vector<std::uint8_t> rgb(std::size_t{w} * h * 3);
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = rgb.data() + std::size_t{w} * 3 * y;
    if (!readRows(state.png(), state.info(), rows.data())) throw cannotRead(state.errors.text);
    // width and height change only once the whole image has been read.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    std::vector<std::uint32_t> out(std::size_t{w} * h);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] =
            0xFF000000u | (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    }
    return out;
}

}  // namespace plat::png
