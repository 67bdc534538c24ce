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

FrameBuffer::FrameBuffer(int width, int height, std::shared_ptr<Palette> palette, Delivery delivery)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      palette_(std::move(palette)),
      indecies_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), IndexByte{0}),
      data_(indecies_.data()),
      eachPixel_(delivery == Delivery::EachPixel) {
    if (palette_ && palette_->size() > 0) {
        colors_ = palette_->colors().data();
        colorCount_ = static_cast<unsigned>(palette_->size());
    }
}

FrameBuffer::~FrameBuffer() = default;

int FrameBuffer::getIndex(int x, int y) const {
    const std::int64_t pos = static_cast<std::int64_t>(x) + static_cast<std::int64_t>(y) * width_;
    if (pos < 0 || pos >= static_cast<std::int64_t>(indecies_.size())) return 0;
    return static_cast<int>(indecies_[static_cast<std::size_t>(pos)]);
}

void FrameBuffer::beginFrame() {}

void FrameBuffer::clear(int index) { std::fill(indecies_.begin(), indecies_.end(), static_cast<IndexByte>(index)); }

void FrameBuffer::endFrame() {}

void FrameBuffer::setIndexWrapped(int x, int y, int index) {
    const std::int64_t px = wrapAxis(static_cast<std::int64_t>(x) + scrollX, width_);
    const std::int64_t py = wrapAxis(static_cast<std::int64_t>(y) + scrollY, height_);
    if (px < 0 || px >= width_ || py < 0 || py >= height_) return;
    store(static_cast<int>(px), static_cast<int>(py), index);
}

}  // namespace vek::display
