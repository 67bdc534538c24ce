/*
 * Stores the pointer position wrapped into the screen size, and emits button events at the points
 * given.
 */
#include "vek/input/Mouse.hpp"

#include "vek/tools/MathTools.hpp"

namespace vek::input {

Mouse::Mouse(ScreenSize screenSize) : screenSize_(std::move(screenSize)) {}

void Mouse::moveTo(int px, int py) {
    // Both coordinates are wrapped before either is stored, so a throw leaves x and y unchanged.
    const auto [w, h] = screenSize_ ? screenSize_() : std::pair<int, int>{0, 0};
    const int wx = tools::MathTools::wrapi(px, w);
    const int wy = tools::MathTools::wrapi(py, h);
    x = wx;
    y = wy;
}

void Mouse::push(MouseButton button, int px, int py) { emit(MouseEvent::DOWN(button, px, py)); }
void Mouse::release(MouseButton button, int px, int py) { emit(MouseEvent::UP(button, px, py)); }

}  // namespace vek::input
