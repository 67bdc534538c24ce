/*
 * Builds each controller event type; CONNECTED and DISCONNECTED fill the button field with UP,
 * though that field has meaning only for button events.
 */
#include "vek/input/ControllerEvent.hpp"

namespace vek::input {

ControllerEvent ControllerEvent::BUTTON_DOWN(Controller* c, ControllerButton b) { return {Type::BUTTON_DOWN, c, b}; }
ControllerEvent ControllerEvent::BUTTON_UP(Controller* c, ControllerButton b) { return {Type::BUTTON_UP, c, b}; }
ControllerEvent ControllerEvent::CONNECTED(Controller* c) { return {Type::CONNECTED, c, ControllerButton::UP}; }
ControllerEvent ControllerEvent::DISCONNECTED(Controller* c) { return {Type::DISCONNECTED, c, ControllerButton::UP}; }

}  // namespace vek::input
