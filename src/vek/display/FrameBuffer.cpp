#include "vek/display/FrameBuffer.hpp"

#include <algorithm>

namespace vek::display {

namespace {
std::int64_t wrapAxis(std::int64_t v, std::int64_t size) {
    if (size <= 0) return v;  // nothing to wrap into: the bounds test drops the pixel
    if (v < 0) v = size + v % size;
    if (v >= size) v = v % size;
    return v;
}
}  // namespace

FrameBuffer::FrameBuffer(int width, int height, std::shared_ptr<Palette> palette)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      palette_(std::move(palette)),
      indecies_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {
    if (palette_ && palette_->size() > 0) {
        colors_ = palette_->colors().data();
        colorCount_ = static_cast<unsigned>(palette_->size());
    }
}

FrameBuffer::~FrameBuffer() = default;

int FrameBuffer::getIndex(int x, int y) const {
    const std::int64_t pos = static_cast<std::int64_t>(x) + static_cast<std::int64_t>(y) * width_;
    if (pos < 0 || pos >= static_cast<std::int64_t>(indecies_.size())) return 0;
    return indecies_[static_cast<std::size_t>(pos)];
}

void FrameBuffer::beginFrame() {}

void FrameBuffer::clear(int index) { std::fill(indecies_.begin(), indecies_.end(), static_cast<std::uint8_t>(index)); }

void FrameBuffer::endFrame() {}

void FrameBuffer::wrapPoint(std::int64_t& x, std::int64_t& y) const {
    x = wrapAxis(x, width_);
    y = wrapAxis(y, height_);
}

}  // namespace vek::display
