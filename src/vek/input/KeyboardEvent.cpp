/*
 * Builds keyboard events: key events carry empty text, and INPUT carries key code 0.
 */
#include "vek/input/KeyboardEvent.hpp"

#include <utility>

namespace vek::input {

KeyboardEvent KeyboardEvent::KEY_DOWN(int keyCode) { return {Type::KEY_DOWN, keyCode, {}}; }
KeyboardEvent KeyboardEvent::INPUT(std::u16string text) { return {Type::INPUT, 0, std::move(text)}; }
KeyboardEvent KeyboardEvent::KEY_UP(int keyCode) { return {Type::KEY_UP, keyCode, {}}; }

}  // namespace vek::input
