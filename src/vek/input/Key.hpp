/*
 * Named integer codes for keyboard keys and mouse buttons, so that callers of Keyboard's keyDown,
 * keyUp and isDown can name keys instead of writing numbers.
 */
#pragma once
// Key codes as the display kit reports them; the platform layer translates its own codes into these,
// so nothing above it ever sees a platform's native numbering.

namespace vek::input {

// These are plain int constants rather than an enum, so they pass straight into the int key codes
// that Keyboard and KeyboardEvent take, and they can serve as case labels.
struct Key {
    // ENTER is 13 while NUMPAD_ENTER below is 108, so the two enter keys can be told apart.
    static constexpr int BACKSPACE = 8;
    static constexpr int TAB = 9;
    static constexpr int ENTER = 13;
    static constexpr int SHIFT = 16;
    static constexpr int CTRL = 17;
    static constexpr int ALT = 18;
    static constexpr int ESCAPE = 27;

    // SPACE through DOWN run from 32 to 40 without gaps, and the four arrows at 37 to 40 come in
    // the order left, up, right, down.
    static constexpr int SPACE = 32;
    static constexpr int PGUP = 33;
    static constexpr int PGDOWN = 34;
    static constexpr int END = 35;
    static constexpr int HOME = 36;
    static constexpr int LEFT = 37;
    static constexpr int UP = 38;
    static constexpr int RIGHT = 39;
    static constexpr int DOWN = 40;

    static constexpr int INSERT = 45;
    static constexpr int DELETE = 46;

    // These punctuation keys are named by their QWERTY position and are listed out of numeric
    // order; their codes cover 186 to 192 and 219 to 222.
    static constexpr int QWERTY_EQUALS = 187;
    static constexpr int QWERTY_MINUS = 189;
    static constexpr int QWERTY_TILDE = 192;
    static constexpr int QWERTY_BRACKET_LEFT = 219;
    static constexpr int QWERTY_BRACKET_RIGHT = 221;
    static constexpr int QWERTY_SEMICOLON = 186;
    static constexpr int QWERTY_QUOTE = 222;
    static constexpr int QWERTY_BACKSLASH = 220;
    static constexpr int QWERTY_COMMA = 188;
    static constexpr int QWERTY_PERIOD = 190;
    static constexpr int QWERTY_SLASH = 191;

    static constexpr int INTL_BACKSLASH = 226;

    static constexpr int LEFT_WINDOW_KEY = 91;
    static constexpr int RIGHT_WINDOW_KEY = 92;
    static constexpr int CONTEXT_MENU = 93;

    static constexpr int PAUSE_BREAK = 19;
    static constexpr int CAPS_LOCK = 20;
    static constexpr int NUM_LOCK = 144;
    static constexpr int SCROLL_LOCK = 145;

    // The top-row digits run from 48 to 57, so NUMBER_0 + n is the code of digit n; for example,
    // NUMBER_0 + 7 is 55.
    static constexpr int NUMBER_0 = 48;
    static constexpr int NUMBER_1 = 49;
    static constexpr int NUMBER_2 = 50;
    static constexpr int NUMBER_3 = 51;
    static constexpr int NUMBER_4 = 52;
    static constexpr int NUMBER_5 = 53;
    static constexpr int NUMBER_6 = 54;
    static constexpr int NUMBER_7 = 55;
    static constexpr int NUMBER_8 = 56;
    static constexpr int NUMBER_9 = 57;

    // The keypad digits run from 96 to 105, apart from the top-row codes, so a mapping must list
    // both sets to accept either.
    static constexpr int NUMPAD_0 = 96;
    static constexpr int NUMPAD_1 = 97;
    static constexpr int NUMPAD_2 = 98;
    static constexpr int NUMPAD_3 = 99;
    static constexpr int NUMPAD_4 = 100;
    static constexpr int NUMPAD_5 = 101;
    static constexpr int NUMPAD_6 = 102;
    static constexpr int NUMPAD_7 = 103;
    static constexpr int NUMPAD_8 = 104;
    static constexpr int NUMPAD_9 = 105;

    // The letters run from 65 to 90 in alphabet order, so A + i is letter i counting from zero;
    // for example, A + 25 is Z at 90.
    static constexpr int A = 65;
    static constexpr int B = 66;
    static constexpr int C = 67;
    static constexpr int D = 68;
    static constexpr int E = 69;
    static constexpr int F = 70;
    static constexpr int G = 71;
    static constexpr int H = 72;
    static constexpr int I = 73;
    static constexpr int J = 74;
    static constexpr int K = 75;
    static constexpr int L = 76;
    static constexpr int M = 77;
    static constexpr int N = 78;
    static constexpr int O = 79;
    static constexpr int P = 80;
    static constexpr int Q = 81;
    static constexpr int R = 82;
    static constexpr int S = 83;
    static constexpr int T = 84;
    static constexpr int U = 85;
    static constexpr int V = 86;
    static constexpr int W = 87;
    static constexpr int X = 88;
    static constexpr int Y = 89;
    static constexpr int Z = 90;

    // F1 to F24 run from 112 to 135 without gaps, so Fn is F1 + (n - 1); for example, F12 is 112 +
    // 11 = 123.
    static constexpr int F1 = 112;
    static constexpr int F2 = 113;
    static constexpr int F3 = 114;
    static constexpr int F4 = 115;
    static constexpr int F5 = 116;
    static constexpr int F6 = 117;
    static constexpr int F7 = 118;
    static constexpr int F8 = 119;
    static constexpr int F9 = 120;
    static constexpr int F10 = 121;
    static constexpr int F11 = 122;
    static constexpr int F12 = 123;
    static constexpr int F13 = 124;
    static constexpr int F14 = 125;
    static constexpr int F15 = 126;
    static constexpr int F16 = 127;
    static constexpr int F17 = 128;
    static constexpr int F18 = 129;
    static constexpr int F19 = 130;
    static constexpr int F20 = 131;
    static constexpr int F21 = 132;
    static constexpr int F22 = 133;
    static constexpr int F23 = 134;
    static constexpr int F24 = 135;

    static constexpr int NUMPAD_MULT = 106;
    static constexpr int NUMPAD_ADD = 107;
    static constexpr int NUMPAD_ENTER = 108;
    static constexpr int NUMPAD_SUB = 109;
    static constexpr int NUMPAD_DOT = 110;
    static constexpr int NUMPAD_DIV = 111;

    // Mouse codes use the range 0 to 4, below every key code, and the first three match
    // MouseButton's values.
    static constexpr int MOUSE_LEFT = 0;
    static constexpr int MOUSE_RIGHT = 1;
    static constexpr int MOUSE_MIDDLE = 2;
    static constexpr int MOUSE_BACK = 3;
    static constexpr int MOUSE_FORWARD = 4;
};

}  // namespace vek::input
