#pragma once
// A virtual game pad of ten buttons for one player. Only the keyboard's mapping drives it.
#include <array>

#include "vek/events/Emitter.hpp"
#include "vek/input/ControllerButton.hpp"
#include "vek/input/ControllerEvent.hpp"

namespace vek::input {

class Controller : public events::Emitter<ControllerEvent> {
public:
    struct Direction {
        int x = 0;
        int y = 0;
        bool operator==(const Direction&) const = default;
    };

    explicit Controller(int playerNum);

    int playerNum;
    std::array<bool, kControllerButtonCount> pressed{};

    // Emits BUTTON_DOWN only on a change; listeners still see the button as not pressed.
    void push(ControllerButton button);
    void release(ControllerButton button);
    bool isPressed(ControllerButton button) const;
    void buttonState(ControllerButton button, bool state);
    void connect();
    void disconnect();

    // A fresh value on each read: x right minus left, y down minus up.
    Direction direction() const;

private:
    Direction _direction;
};

}  // namespace vek::input
