#pragma once
// Frame buffers for benchmarks, built in their own source file so that drawing code sees only the
// abstract base, as it does in the program: setPixel stays a real virtual call.
#include <memory>

#include "vek/Palette.hpp"
#include "vek/display/FrameBuffer.hpp"

namespace bench {

// A 16-colour palette.
std::shared_ptr<vek::Palette> benchPalette();

// Delivery::FromIndices: no per-pixel call; endFrame turns the indices into 32-bit colours through a table.
std::unique_ptr<vek::display::FrameBuffer> makeFromIndicesFrameBuffer(int width, int height);
// Delivery::EachPixel, and setPixel stores the opaque colour into a 32-bit bitmap at once.
std::unique_ptr<vek::display::FrameBuffer> makeEachPixelFrameBuffer(int width, int height);

}  // namespace bench
