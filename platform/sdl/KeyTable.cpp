/*
 * Turns an SDL keycode and scancode into the kit's key code. translateKey gives the key beside
 * left Shift its own code. It then tries bySymbol, which follows the symbol of the current layout,
 * then byScancode, which follows the physical key. Any other key maps to kUnmappedKeyBase plus its
 * scancode. Both helpers return -1 when they have no entry, and that is how translateKey moves on
 * to the next step.
 */
#include "sdl/KeyTable.hpp"

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include "plat/Keyboard.hpp"

namespace plat::sdl {

namespace K = plat::Keyboard;

namespace {

int bySymbol(int sym) {
    // Letters and digits are taken as offsets into runs that start at K::A and K::NUMBER_0:
    // SDLK_c, two past SDLK_a, gives K::A + 2.
    if (sym >= SDLK_a && sym <= SDLK_z) return K::A + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return K::NUMBER_0 + (sym - SDLK_0);
    // SDL keeps F1-F12 and F13-F24 in two separate runs.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return K::F1 + (sym - SDLK_F1);
    // F13 continues the kit's run after F12, as K::F1 + 12.
    if (sym >= SDLK_F13 && sym <= SDLK_F24) return K::F1 + 12 + (sym - SDLK_F13);
    switch (sym) {
        case SDLK_BACKSPACE: return K::BACKSPACE;
        case SDLK_TAB: return K::TAB;
        case SDLK_RETURN: return K::ENTER;
        // Both Return keys give ENTER; the keypad's Enter stays NUMPAD_ENTER.
        case SDLK_RETURN2: return K::ENTER;
        case SDLK_LSHIFT:
        // Left and right modifiers share one code, here and for Control and Alt.
        case SDLK_RSHIFT: return K::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return K::CONTROL;
        case SDLK_LALT:
        case SDLK_RALT: return K::ALTERNATE;
        case SDLK_PAUSE: return K::PAUSE;
        case SDLK_CAPSLOCK: return K::CAPS_LOCK;
        case SDLK_ESCAPE: return K::ESCAPE;
        case SDLK_SPACE: return K::SPACE;
        case SDLK_PAGEUP: return K::PAGE_UP;
        case SDLK_PAGEDOWN: return K::PAGE_DOWN;
        case SDLK_END: return K::END;
        case SDLK_HOME: return K::HOME;
        case SDLK_LEFT: return K::LEFT;
        case SDLK_UP: return K::UP;
        case SDLK_RIGHT: return K::RIGHT;
        case SDLK_DOWN: return K::DOWN;
        case SDLK_INSERT: return K::INSERT;
        case SDLK_DELETE: return K::DELETE;
        case SDLK_LGUI: return K::LEFT_WINDOW;
        case SDLK_RGUI: return K::RIGHT_WINDOW;
        case SDLK_APPLICATION: return K::CONTEXT_MENU;
        // SDL orders the keypad digits 1 to 9 and then 0, so each is named.
        case SDLK_KP_0: return K::NUMPAD_0;
        case SDLK_KP_1: return K::NUMPAD_0 + 1;
        case SDLK_KP_2: return K::NUMPAD_0 + 2;
        case SDLK_KP_3: return K::NUMPAD_0 + 3;
        case SDLK_KP_4: return K::NUMPAD_0 + 4;
        case SDLK_KP_5: return K::NUMPAD_0 + 5;
        case SDLK_KP_6: return K::NUMPAD_0 + 6;
        case SDLK_KP_7: return K::NUMPAD_0 + 7;
        case SDLK_KP_8: return K::NUMPAD_0 + 8;
        case SDLK_KP_9: return K::NUMPAD_0 + 9;
        case SDLK_KP_MULTIPLY: return K::NUMPAD_MULTIPLY;
        case SDLK_KP_PLUS: return K::NUMPAD_ADD;
        case SDLK_KP_ENTER: return K::NUMPAD_ENTER;
        case SDLK_KP_MINUS: return K::NUMPAD_SUBTRACT;
        case SDLK_KP_PERIOD: return K::NUMPAD_DECIMAL;
        case SDLK_KP_DIVIDE: return K::NUMPAD_DIVIDE;
        case SDLK_NUMLOCKCLEAR: return K::NUM_LOCK;
        case SDLK_SCROLLLOCK: return K::SCROLL_LOCK;
        case SDLK_SEMICOLON: return K::SEMICOLON;
        case SDLK_EQUALS: return K::EQUAL;
        case SDLK_COMMA: return K::COMMA;
        case SDLK_MINUS: return K::MINUS;
        case SDLK_PERIOD: return K::PERIOD;
        case SDLK_SLASH: return K::SLASH;
        case SDLK_BACKQUOTE: return K::BACKQUOTE;
        case SDLK_LEFTBRACKET: return K::LEFTBRACKET;
        case SDLK_BACKSLASH: return K::BACKSLASH;
        case SDLK_RIGHTBRACKET: return K::RIGHTBRACKET;
        case SDLK_QUOTE: return K::QUOTE;
        // Any other symbol, including a non-Latin letter, falls through to the scancode lookup.
        default: return -1;
    }
}

// The physical key, for symbols of other layouts (a Cyrillic letter's symbol is its Unicode value).
int byScancode(int sc) {
    // A letter of another alphabet is read by its position, so the physical A key gives K::A
    // whatever letter it prints.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return K::A + (sc - SDL_SCANCODE_A);
    // SDL's scancodes run 1 to 9 and then 0, so 0 is handled in the switch: SDL_SCANCODE_1 gives
    // K::NUMBER_0 + 1.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return K::NUMBER_0 + 1 + (sc - SDL_SCANCODE_1);
    switch (sc) {
        case SDL_SCANCODE_0: return K::NUMBER_0;
        case SDL_SCANCODE_MINUS: return K::MINUS;
        case SDL_SCANCODE_EQUALS: return K::EQUAL;
        case SDL_SCANCODE_LEFTBRACKET: return K::LEFTBRACKET;
        case SDL_SCANCODE_RIGHTBRACKET: return K::RIGHTBRACKET;
        case SDL_SCANCODE_BACKSLASH: return K::BACKSLASH;
        case SDL_SCANCODE_SEMICOLON: return K::SEMICOLON;
        case SDL_SCANCODE_APOSTROPHE: return K::QUOTE;
        case SDL_SCANCODE_GRAVE: return K::BACKQUOTE;
        case SDL_SCANCODE_COMMA: return K::COMMA;
        case SDL_SCANCODE_PERIOD: return K::PERIOD;
        case SDL_SCANCODE_SLASH: return K::SLASH;
        default: return -1;
    }
}

}  // namespace

int translateKey(int sym, int scancode) {
    // The key between left Shift and Z has no symbol of its own on most layouts.
    if (scancode == SDL_SCANCODE_NONUSBACKSLASH) return K::INTL_BACKSLASH;
    if (const int code = bySymbol(sym); code >= 0) return code;
    if (const int code = byScancode(scancode); code >= 0) return code;
    // A scancode outside SDL's range is taken as 0, so the result stays between kUnmappedKeyBase
    // and kUnmappedKeyBase + SDL_NUM_SCANCODES - 1; an unmapped key with scancode 100 gives
    // kUnmappedKeyBase + 100.
    const int sc = scancode >= 0 && scancode < SDL_NUM_SCANCODES ? scancode : 0;
    return K::kUnmappedKeyBase + sc;
}

}  // namespace plat::sdl
