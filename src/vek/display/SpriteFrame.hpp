#pragma once
// One frame of a sprite: its palette indices and how long it shows while an animation plays.
#include <cstdint>
#include <vector>

namespace vek::display {

class SpriteFrame {
public:
    // data: width * height palette indices, row by row from the top left; 0 is transparent.
    SpriteFrame(std::vector<std::uint8_t> data, int durationMs);

    std::vector<std::uint8_t> data;
    int duration;  // milliseconds
};

}  // namespace vek::display
