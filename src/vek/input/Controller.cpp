/*
 * Keeps one pressed flag per button and emits an event only when a flag changes; buttonState turns
 * an absolute state into push or release, and direction reads the arrow buttons.
 */
#include "vek/input/Controller.hpp"

namespace vek::input {

namespace {
// The enum values 0 to 9 index the pressed array directly.
std::size_t slot(ControllerButton b) { return static_cast<std::size_t>(b); }
}  // namespace

Controller::Controller(int playerNum_) : playerNum(playerNum_) {}

void Controller::push(ControllerButton button) {
    if (pressed[slot(button)]) return;
    emit(ControllerEvent::BUTTON_DOWN(this, button));
    pressed[slot(button)] = true;
}

void Controller::release(ControllerButton button) {
    if (!pressed[slot(button)]) return;
    // The event is emitted before the flag clears, so listeners still see the button as pressed.
    emit(ControllerEvent::BUTTON_UP(this, button));
    pressed[slot(button)] = false;
}

bool Controller::isPressed(ControllerButton button) const { return pressed[slot(button)]; }

void Controller::buttonState(ControllerButton button, bool state) {
    const bool now = isPressed(button);
    if (now && !state) {
        release(button);
    } else if (!now && state) {
        push(button);
    }
}

void Controller::connect() { emit(ControllerEvent::CONNECTED(this)); }
void Controller::disconnect() { emit(ControllerEvent::DISCONNECTED(this)); }

// Opposite arrows cancel: holding LEFT and RIGTH together gives x 0, and DOWN alone gives y 1.
Controller::Direction Controller::direction() const {
    const auto on = [this](ControllerButton b) { return isPressed(b) ? 1 : 0; };
    return {on(ControllerButton::RIGTH) - on(ControllerButton::LEFT),
            on(ControllerButton::DOWN) - on(ControllerButton::UP)};
}

}  // namespace vek::input
