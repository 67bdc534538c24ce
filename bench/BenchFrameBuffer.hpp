#pragma once
// The frame buffer the benchmarks draw on: the screen's own, which writes each pixel and each row into
// its bitmap data at once, as the game's frames do.
#include <memory>

#include "vek/Palette.hpp"
#include "vek/display/FrameBuffer.hpp"

namespace bench {

// Sixteen greys.
std::shared_ptr<vek::Palette> benchPalette();
// Made in another source file, so drawing code sees only the base class and its calls stay real
// virtual calls, as in the program.
std::unique_ptr<vek::display::FrameBuffer> makeScreen(int width, int height);
// The same frame buffer, its type hidden the same way.
vek::display::FrameBuffer& asBase(vek::display::FrameBuffer& fb);

}  // namespace bench
