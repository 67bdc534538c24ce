/*
 * Builds mouse down and up events, keeping the point exactly as passed.
 */
#include "vek/input/MouseEvent.hpp"

namespace vek::input {

MouseEvent MouseEvent::DOWN(MouseButton button, int x, int y) { return {Type::DOWN, button, x, y}; }
MouseEvent MouseEvent::UP(MouseButton button, int x, int y) { return {Type::UP, button, x, y}; }

}  // namespace vek::input
