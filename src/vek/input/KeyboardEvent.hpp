#pragma once
// What the keyboard emits: a key going down or up (its code, see Key), or typed text.
#include <string>

namespace vek::input {

struct KeyboardEvent {
    enum class Type { KEY_DOWN = 0, INPUT = 1, KEY_UP = 2 };

    Type type = Type::KEY_DOWN;
    int keyCode = 0;      // KEY_DOWN and KEY_UP only
    std::u16string text;  // INPUT only; may hold more than one character

    static KeyboardEvent KEY_DOWN(int keyCode);
    static KeyboardEvent INPUT(std::u16string text);
    static KeyboardEvent KEY_UP(int keyCode);

    bool operator==(const KeyboardEvent&) const = default;
};

}  // namespace vek::input
