#pragma once
// The root clip programs are placed in. It has one frame: nothing here plays timelines.
#include "plat/Sprite.hpp"

namespace plat {

class MovieClip : public Sprite {
public:
    MovieClip();
    ~MovieClip() override;

    int currentFrame() const { return 1; }
    int totalFrames() const { return 1; }
};

}  // namespace plat
