#pragma once
// The frame buffer the benchmarks draw on: the screen's own, which writes each pixel and each row into
// its bitmap data at once, as the game's frames do.
#include <memory>

#include "vek/Palette.hpp"
#include "vek/display/FrameBuffer.hpp"

namespace bench {

// Sixteen greys.
std::shared_ptr<vek::Palette> benchPalette();
// Seen through the base class, as drawing code sees it: its calls stay real virtual calls.
std::unique_ptr<vek::display::FrameBuffer> makeScreen(int width, int height);

}  // namespace bench
