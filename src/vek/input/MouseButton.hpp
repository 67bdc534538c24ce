/*
 * The mouse buttons that mouse events carry, numbered from 0.
 */
#pragma once

namespace vek::input {

enum class MouseButton { LEFT = 0, RIGHT = 1, MIDDLE = 2 };

}  // namespace vek::input
