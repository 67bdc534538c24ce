/*
 * Tracks which keys are held, emits key and text events, and drives controller buttons for mapped
 * keys through the lookup given at construction.
 */
#include "vek/input/Keyboard.hpp"

#include "vek/input/Controller.hpp"
#include "vek/input/Key.hpp"

namespace vek::input {

Keyboard::Keyboard(ControllerLookup controllers) : controllers_(std::move(controllers)) { defaultControllerMapping(); }

void Keyboard::drive(int keyCode, bool down) {
    const auto it = controllerMappings.find(keyCode);
    // Unmapped keys, and a keyboard built with an empty lookup, drive no controller.
    if (it == controllerMappings.end() || !controllers_) return;
    // A key mapped to a player the kernel has no controller for only emits its key event.
    Controller* c = controllers_(it->second.playerNumber);
    if (!c) return;
    if (down) {
        c->push(it->second.controllerButton);
    } else {
        c->release(it->second.controllerButton);
    }
}

void Keyboard::keyDown(int keyCode) {
    // The order is state first, then the controller, then the key event, so a KEY_DOWN listener
    // already sees isDown as true and the button as pushed.
    _down[keyCode] = true;
    drive(keyCode, true);
    emit(KeyboardEvent::KEY_DOWN(keyCode));
}

void Keyboard::keyUp(int keyCode) {
    _down[keyCode] = false;
    drive(keyCode, false);
    emit(KeyboardEvent::KEY_UP(keyCode));
}

void Keyboard::input(std::u16string text) { emit(KeyboardEvent::INPUT(std::move(text))); }

// A key never pressed has no entry and reads as up, and this check inserts none.
bool Keyboard::isDown(int keyCode) const {
    const auto it = _down.find(keyCode);
    return it != _down.end() && it->second;
}

void Keyboard::defaultControllerMapping() {
    mapControllers({{
        {ControllerButton::LEFT, Key::LEFT},
        {ControllerButton::RIGTH, Key::RIGHT},
        {ControllerButton::UP, Key::UP},
        {ControllerButton::DOWN, Key::DOWN},
        {ControllerButton::A, Key::Z},
        {ControllerButton::B, Key::X},
        {ControllerButton::X, Key::A},
        {ControllerButton::Y, Key::S},
        {ControllerButton::START, Key::ENTER},
        {ControllerButton::SELECT, Key::SHIFT},
    }});
}

void Keyboard::mapControllers(const std::vector<ButtonMap>& mappings) {
    for (std::size_t i = 0; i < mappings.size(); ++i) {
        for (const auto& [button, keyCode] : mappings[i]) {
            // Map index i becomes player i + 1, and earlier mappings are kept rather than cleared;
            // each key holds one player and button, so a later map reusing a key replaces its
            // entry.
            controllerMappings[keyCode] = {static_cast<int>(i) + 1, button};
        }
    }
}

}  // namespace vek::input
