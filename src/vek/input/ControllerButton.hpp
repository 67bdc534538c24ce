#pragma once
#include <cstddef>

namespace vek::input {

// The right button keeps the spelling every caller already uses.
enum class ControllerButton {
    UP = 0,
    DOWN = 1,
    LEFT = 2,
    RIGTH = 3,
    A = 4,
    B = 5,
    X = 6,
    Y = 7,
    SELECT = 8,
    START = 9
};

inline constexpr std::size_t kControllerButtonCount = 10;

}  // namespace vek::input
