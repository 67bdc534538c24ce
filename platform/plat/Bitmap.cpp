/*
 * Wraps shared pixel data as a display object whose bounds are the data's pixel rectangle.
 */
#include "plat/Bitmap.hpp"

#include <utility>

namespace plat {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smooth) : bitmapData(std::move(data)), smoothing(smooth) {}
Bitmap::~Bitmap() = default;

Rectangle Bitmap::localBounds() const {
    // With no data the bounds are empty, so width and height read 0 and cannot be set.
    if (!bitmapData) return {};
    return bitmapData->rect();
}

}  // namespace plat
