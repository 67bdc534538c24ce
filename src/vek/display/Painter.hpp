#pragma once
// Drawing primitives by palette index. Every pixel goes through FrameBuffer::setIndex, so scroll, wrap and
// clipping are the frame buffer's.
#include <optional>

#include "vek/display/FrameBuffer.hpp"
#include "vek/types/Shape.hpp"

namespace vek::display {

class Painter {
public:
    Painter() = delete;

    // From (x0, y0) towards (x1, y1), the end point excluded: max(|dx|, |dy|) pixels.
    static void line(FrameBuffer& fb, int x0, int y0, int x1, int y1, int index);
    // The border of the box with corners (x, y) and (x + w, y + h), both included; the inside in fill when given.
    // A box that does not overlap the screen's box with a positive area draws nothing.
    static void rect(FrameBuffer& fb, int x, int y, int w, int h, int index, std::optional<int> fill = std::nullopt);
    static void circle(FrameBuffer& fb, int cx, int cy, int r, int index, std::optional<int> fill = std::nullopt);
    // Outline only, or filled rows whose end pixels get index when fill is given.
    static void ellipse(FrameBuffer& fb, int cx, int cy, int rx, int ry, int index,
                        std::optional<int> fill = std::nullopt);
    // A circle or a rectangle centred on the shape's (x, y); coordinates truncated toward zero.
    static void shape(FrameBuffer& fb, const types::Shape& shape, int index, std::optional<int> fill = std::nullopt);
};

}  // namespace vek::display
