#pragma once
// Where each visible bitmap of the stage lands, in drawing order: what a driver draws in one frame.
#include <memory>
#include <vector>

#include "plat/BitmapData.hpp"
#include "plat/Geometry.hpp"

namespace plat {

class Stage;

struct DrawItem {
    std::shared_ptr<const BitmapData> data;
    Rectangle dest;  // in stage pixels; may be fractional and may reach past the stage
};

std::vector<DrawItem> layoutStage(const Stage& stage);

// Draws the stage into a stageWidth x stageHeight image of 0xFFRRGGBB: the background colour, then each
// bitmap scaled nearest-neighbour, its alpha ignored. The headless driver's picture of the window.
std::vector<std::uint32_t> composeStage(const Stage& stage, std::uint32_t background);

}  // namespace plat
