#pragma once
// A walk along one axis of the frame buffer: step n is at p0 + step * n, for n from 0 to count - 1, and
// covers extent coordinates from there (1 for a pixel, a glyph's size for a glyph). The painter's lines
// and the text's glyphs ask it which of their steps can land, so both clip the same way.
#include <cstdint>

#include "vek/display/FrameBuffer.hpp"

namespace vek::display {

struct Walk {
    // Ranges of steps [from, to], disjoint, ascending and not touching.
    struct Steps {
        int count = 0;
        std::int64_t from[4] = {};
        std::int64_t to[4] = {};
    };

    std::int64_t p0 = 0;
    std::int64_t step = 1;  // nonzero
    std::int64_t extent = 1;
    std::int64_t count = 0;

    // The steps whose position is an int and whose coordinates reach the kept runs. A step covers
    // position .. position + extent - 1 modulo 2^32, as the buffer's coordinates wrap, so a step just below
    // the top of the int range also reaches its bottom.
    Steps landing(const FrameBuffer::Runs& kept) const;
};

}  // namespace vek::display
