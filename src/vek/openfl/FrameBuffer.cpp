/*
 * Builds the screen's bitmap data and writes palette colours straight into its pixel array. The
 * palette is switched to ARGB output before the base class receives it, rows are clipped to the
 * bitmap, and beginFrame and endFrame wrap a frame in the bitmap data's lock and unlock.
 */
#include "vek/openfl/FrameBuffer.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "vek/Error.hpp"

namespace vek::openfl {

namespace {

std::shared_ptr<Palette> toScreenFormat(std::shared_ptr<Palette> palette) {
    // A null palette is passed on unchanged.
    if (palette) palette->format(kFormatARGB);
    return palette;
}

std::shared_ptr<plat::BitmapData> makeBitmapData(int width, int height) {
    try {
        return std::make_shared<plat::BitmapData>(width, height, false, 0);
    } catch (const std::invalid_argument& e) {
        throw Error(std::string("Cannot create the screen: ") + e.what());
    }
}

}  // namespace

// pixels_ and the sizes are read from bitmapData, which is declared, and therefore initialised,
// before them.
FrameBuffer::FrameBuffer(int width, int height, std::shared_ptr<Palette> palette)
    : display::FrameBuffer(width, height, toScreenFormat(std::move(palette))),
      _rect{0, 0, static_cast<double>(width), static_cast<double>(height)},
      bitmapData(makeBitmapData(width, height)),
      pixels_(bitmapData->pixels()),
      width_(static_cast<unsigned>(bitmapData->width())),
      height_(static_cast<unsigned>(bitmapData->height())) {}

FrameBuffer::~FrameBuffer() = default;

void FrameBuffer::setPixelRow(int x, int y, const Color32* const* colors, int n) {
    // The unsigned cast also turns a negative y into a huge value, so it is rejected too.
    if (static_cast<unsigned>(y) >= height_ || x < 0 || n <= 0) return;
    const unsigned from = static_cast<unsigned>(x);
    if (from >= width_) return;
    // Clipped at the right edge: x 310 and n 20 on a 320-wide bitmap write 10 pixels.
    const unsigned count = std::min(static_cast<unsigned>(n), width_ - from);
    std::uint32_t* row = pixels_ + from + static_cast<std::size_t>(y) * width_;
    for (unsigned i = 0; i < count; ++i)
        row[i] = (colors[i] ? static_cast<std::uint32_t>(colors[i]->output()) : 0u) | 0xFF000000u;
}

void FrameBuffer::beginFrame() { bitmapData->lock(); }

void FrameBuffer::clear(int index) {
    const Color32* c = palette() ? palette()->get(index) : nullptr;
    bitmapData->fillRect(_rect, c ? static_cast<std::uint32_t>(c->output()) : 0u);
}

void FrameBuffer::endFrame() { bitmapData->unlock(); }

}  // namespace vek::openfl
