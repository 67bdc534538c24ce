/*
 * Detects when one key's state goes from up to down.
 */
#include "FreshPress.hpp"

bool FreshPress::operator()(const vek::input::KeyboardEvent& event) {
    using Type = vek::input::KeyboardEvent::Type;
    // INPUT events and other keys leave the state unchanged.
    if (event.type == Type::INPUT || event.keyCode != keyCode_) return false;
    const bool wasDown = down_;
    down_ = event.type == Type::KEY_DOWN;
    return down_ && !wasDown;
}
