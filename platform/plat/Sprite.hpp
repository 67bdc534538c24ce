#pragma once
// A container that programs build their scenes in.
#include "plat/DisplayObjectContainer.hpp"

namespace plat {

class Sprite : public DisplayObjectContainer {
public:
    Sprite();
    ~Sprite() override;
};

}  // namespace plat
