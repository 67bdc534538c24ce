#pragma once
// The kit's key codes, the classic virtual-key numbers that keyboard events carry.

namespace plat::Keyboard {

inline constexpr int BACKSPACE = 8, TAB = 9, ENTER = 13, SHIFT = 16, CONTROL = 17, ALTERNATE = 18;
inline constexpr int PAUSE = 19, CAPS_LOCK = 20, ESCAPE = 27, SPACE = 32;
inline constexpr int PAGE_UP = 33, PAGE_DOWN = 34, END = 35, HOME = 36;
inline constexpr int LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, INSERT = 45, DELETE = 46;
inline constexpr int NUMBER_0 = 48;  // to NUMBER_9 = 57
inline constexpr int A = 65;         // to Z = 90
inline constexpr int LEFT_WINDOW = 91, RIGHT_WINDOW = 92, CONTEXT_MENU = 93;
inline constexpr int NUMPAD_0 = 96;  // to NUMPAD_9 = 105
inline constexpr int NUMPAD_MULTIPLY = 106, NUMPAD_ADD = 107, NUMPAD_ENTER = 108, NUMPAD_SUBTRACT = 109;
inline constexpr int NUMPAD_DECIMAL = 110, NUMPAD_DIVIDE = 111;
inline constexpr int F1 = 112;  // to F24 = 135
inline constexpr int NUM_LOCK = 144, SCROLL_LOCK = 145;
inline constexpr int SEMICOLON = 186, EQUAL = 187, COMMA = 188, MINUS = 189, PERIOD = 190, SLASH = 191;
inline constexpr int BACKQUOTE = 192, LEFTBRACKET = 219, BACKSLASH = 220, RIGHTBRACKET = 221, QUOTE = 222;
inline constexpr int INTL_BACKSLASH = 226;

// A key with no code above gets this plus its physical scan code, so it can never pass for a mapped key.
inline constexpr int kUnmappedKeyBase = 0x10000;

}  // namespace plat::Keyboard
