/*
 * Builds the benchmarks' screen as the concrete frame buffer with a sixteen-grey palette and hands
 * it out only as the base type.
 */
#include "BenchFrameBuffer.hpp"

#include <cstdint>
#include <vector>

#include "vek/openfl/FrameBuffer.hpp"

namespace bench {

std::shared_ptr<vek::Palette> benchPalette() {
    std::vector<vek::Color32> colors;
    // The colours run from i*0x111111, 0x000000 for i=0 to 0xFFFFFF for i=15.
    for (std::uint32_t i = 0; i < 16; ++i) colors.push_back(vek::Color32::ofRGB8(i * 0x111111u, vek::kFormatARGB));
    return std::make_shared<vek::Palette>(std::move(colors));
}

std::unique_ptr<vek::display::FrameBuffer> makeScreen(int width, int height) {
    return std::make_unique<vek::openfl::FrameBuffer>(width, height, benchPalette());
}

// Returns its argument unchanged. The only use of the call is to hide the type.
vek::display::FrameBuffer& asBase(vek::display::FrameBuffer& fb) { return fb; }

}  // namespace bench
