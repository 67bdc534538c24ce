#pragma once
// A frame buffer that keeps every setPixel call, for comparing a fast drawing path with a per-pixel one:
// both sides must leave the same bytes and make the same calls in the same order.
#include <memory>
#include <tuple>
#include <vector>

#include "support/RecordingFrameBuffer.hpp"
#include "vek/display/FrameBuffer.hpp"

namespace support {

// One palette for every buffer, so the colours handed to setPixel compare by address.
inline const std::shared_ptr<vek::Palette>& sharedGreyPalette() {
    static const auto p = greyPalette(20);
    return p;
}

struct CallFrameBuffer : vek::display::FrameBuffer {
    CallFrameBuffer(int w, int h) : FrameBuffer(w, h, sharedGreyPalette()) { clear(99); }
    void setPixel(int x, int y, const vek::Color32* c) override { calls.emplace_back(x, y, c); }
    std::vector<std::tuple<int, int, const vek::Color32*>> calls;
};

}  // namespace support
