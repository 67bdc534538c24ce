#pragma once
// Shows bitmap data; its own coordinates are the data's pixels, so width and height scale it.
#include <memory>

#include "plat/BitmapData.hpp"
#include "plat/DisplayObject.hpp"

namespace plat {

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);
    ~Bitmap() override;

    std::shared_ptr<BitmapData> bitmapData;
    bool smoothing;  // the drivers draw nearest-neighbour either way

    Rectangle localBounds() const override;
};

}  // namespace plat
