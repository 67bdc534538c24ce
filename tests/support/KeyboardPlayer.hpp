#pragma once
// Types on the headless platform the way a player does on a keyboard with an English and a Russian
// (ЙЦУКЕН) layout: each character is its physical key's key-down, the character's text, the key-up.
#include <cstdint>
#include <string>
#include <string_view>

#include "headless/HeadlessPlatform.hpp"

namespace support {

class KeyboardPlayer {
public:
    // framesPerKey: frames run after each key, about a fast typist's pace at 60 frames a second.
    explicit KeyboardPlayer(plat::headless::HeadlessPlatform& platform, int framesPerKey = 3);

    // The key code of the physical key that types c: Latin letters, digits and ASCII punctuation on the
    // English layout, Cyrillic letters on their Russian places; the kit's unmapped base for anything else.
    static int keyCodeFor(char16_t c);

    void type(std::u16string_view text);
    void typeUtf8(std::string_view text);
    // A key that gives no text (Enter, Escape, Backspace, Tab): down and up in one go.
    void press(int keyCode);
    void keyDown(int keyCode);
    void keyUp(int keyCode);
    // Ctrl+Backspace: the typed line back to its last space.
    void clearLine();
    // Frames for that long on the platform's clock.
    void wait(double seconds);

    plat::headless::HeadlessPlatform& platform;
    int framesPerKey;
};

}  // namespace support
