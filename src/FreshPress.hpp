#pragma once
// Tells a fresh press of one key from the key-downs its repeat sends while the key is held. The key may
// go up or down while another scene is current, so a scene syncs it from the keyboard when it enters.
#include "vek/input/Keyboard.hpp"
#include "vek/input/KeyboardEvent.hpp"

class FreshPress {
public:
    explicit FreshPress(int keyCode) : keyCode_(keyCode) {}

    void sync(const vek::input::Keyboard& keyboard) { down_ = keyboard.isDown(keyCode_); }
    // Follows the key's downs and ups; true for a key-down that follows its key-up, or the first one.
    bool operator()(const vek::input::KeyboardEvent& event);

private:
    int keyCode_;
    bool down_ = false;
};
