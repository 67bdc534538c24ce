#pragma once
// A mouse button going down or up at a frame-buffer point (as reported, not wrapped).
#include "vek/input/MouseButton.hpp"

namespace vek::input {

struct MouseEvent {
    enum class Type { DOWN = 0, UP = 1 };

    Type type = Type::DOWN;
    MouseButton button = MouseButton::LEFT;
    int x = 0;
    int y = 0;

    static MouseEvent DOWN(MouseButton button, int x, int y);
    static MouseEvent UP(MouseButton button, int x, int y);

    bool operator==(const MouseEvent&) const = default;
};

}  // namespace vek::input
