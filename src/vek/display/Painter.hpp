#pragma once
// Drawing primitives by palette index. Every pixel goes through FrameBuffer::setIndex, so scroll, wrap and
// clipping are the frame buffer's; each primitive hands over only the pixels that land, in the order a walk
// over the whole shape would. What is walked to find them is not always bounded by the buffer, see each.
#include <cstdint>
#include <optional>

#include "vek/display/FrameBuffer.hpp"
#include "vek/types/Shape.hpp"

namespace vek::display {

class Painter {
public:
    Painter() = delete;

    // From (x0, y0) towards (x1, y1), the end point excluded: max(|dx|, |dy|) pixels. Up to 1024 steps are
    // walked whole. A longer line takes only its steps that land on the major axis; to reach them, a slope of
    // p / 2^k jumps, while any other rounds its error term at every step, so every step before the last one
    // that lands is walked: a line from x = -2e9 onto the screen takes seconds.
    static void line(FrameBuffer& fb, int x0, int y0, int x1, int y1, int index);
    // The border of the box with corners (x, y) and (x + w, y + h), both included; the inside in fill when given.
    // A box that does not overlap the screen's box with a positive area draws nothing. 64-bit, so that a box
    // sized from a long text has no overflow; corners past the int range are pulled to its ends. It costs
    // what lands, whatever its size.
    static void rect(FrameBuffer& fb, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, int index,
                     std::optional<int> fill = std::nullopt);
    static void circle(FrameBuffer& fb, int cx, int cy, int r, int index, std::optional<int> fill = std::nullopt);
    // Outline only, or filled rows whose end pixels get index when fill is given. The walk's rounding is
    // only reproduced by taking its steps, about rx + ry of them: an outline stops once both sides are past
    // the buffer, a filled one walks them all (a radius of 2^30 takes many seconds). Spans are clipped.
    static void ellipse(FrameBuffer& fb, int cx, int cy, int rx, int ry, int index,
                        std::optional<int> fill = std::nullopt);
    // A circle or a rectangle centred on the shape's (x, y); coordinates truncated toward zero.
    static void shape(FrameBuffer& fb, const types::Shape& shape, int index, std::optional<int> fill = std::nullopt);
};

}  // namespace vek::display
