/*
 * Wraps a frame's palette indices and its display duration in milliseconds.
 */
#include "vek/display/SpriteFrame.hpp"

#include <utility>

namespace vek::display {

SpriteFrame::SpriteFrame(std::vector<std::uint8_t> data_, int durationMs)
    : data(std::move(data_)), duration(durationMs) {}

}  // namespace vek::display
