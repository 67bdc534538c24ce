#pragma once
// A named run over a sprite's frames.
#include <string>

namespace vek::display {

struct SpriteAnimation {
    static constexpr int FORWARD = 0;
    static constexpr int BACKWARD = 1;
    static constexpr int PING_PONG = 2;  // any other direction plays forward

    std::string name;
    int from = 0;  // first frame number
    int to = 0;    // last frame number
    int direction = FORWARD;

    // The frame an animation starts on: its last for a backward one.
    int firstFrame() const { return direction == BACKWARD ? to : from; }
};

}  // namespace vek::display
