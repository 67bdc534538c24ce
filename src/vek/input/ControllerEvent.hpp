#pragma once
// What a controller emits. The controller pointer is non-owning: the kernel keeps its
// controllers for the whole run.
#include "vek/input/ControllerButton.hpp"

namespace vek::input {

class Controller;

struct ControllerEvent {
    enum class Type { BUTTON_DOWN = 0, BUTTON_UP = 1, CONNECTED = 2, DISCONNECTED = 3 };

    Type type = Type::BUTTON_DOWN;
    Controller* controller = nullptr;
    ControllerButton button = ControllerButton::UP;  // BUTTON_DOWN and BUTTON_UP only

    static ControllerEvent BUTTON_DOWN(Controller* controller, ControllerButton button);
    static ControllerEvent BUTTON_UP(Controller* controller, ControllerButton button);
    static ControllerEvent CONNECTED(Controller* controller);
    static ControllerEvent DISCONNECTED(Controller* controller);

    bool operator==(const ControllerEvent&) const = default;
};

}  // namespace vek::input
