/*
 * Maps each UTF-16 character to the key code of the key that types it and drives the headless
 * platform with key events. It runs framesPerKey frames after each key, so the game sees keys on
 * separate frames. Cyrillic goes through two aligned strings: a Russian letter's position in one
 * gives the English character on the same key, which latinKey turns into a key code.
 */
#include "support/KeyboardPlayer.hpp"

#include <cmath>

#include "plat/Keyboard.hpp"
#include "vek/text/Utf16.hpp"

namespace support {

namespace {

namespace K = plat::Keyboard;

// The Russian layout over the English keys, row by row.
constexpr std::u16string_view kRussian = u"йцукенгшщзхъфывапролджэячсмитьбюё";
// Must keep the same length and order as kRussian: index i of each is the same physical key.
constexpr std::string_view kEnglish = "qwertyuiop[]asdfghjkl;'zxcvbnm,.`";

int latinKey(char c) {
    // Upper and lower case share one key code, and no shift is sent.
    if (c >= 'a' && c <= 'z') return K::A + (c - 'a');
    if (c >= 'A' && c <= 'Z') return K::A + (c - 'A');
    if (c >= '0' && c <= '9') return K::NUMBER_0 + (c - '0');
    switch (c) {
        case ' ': return K::SPACE;
        case '[': return K::LEFTBRACKET;
        case ']': return K::RIGHTBRACKET;
        case ';': return K::SEMICOLON;
        case '\'': return K::QUOTE;
        case ',': return K::COMMA;
        case '.': return K::PERIOD;
        case '`': return K::BACKQUOTE;
        case '-': return K::MINUS;
        case '=': return K::EQUAL;
        case '/': return K::SLASH;
        case '\\': return K::BACKSLASH;
        default: return K::kUnmappedKeyBase;
    }
}

}  // namespace

KeyboardPlayer::KeyboardPlayer(plat::headless::HeadlessPlatform& p, int frames) : platform(p), framesPerKey(frames) {}

int KeyboardPlayer::keyCodeFor(char16_t c) {
    // ASCII goes straight to the English layout; control characters such as '\n' fall to the
    // unmapped code.
    if (c < 0x80) return latinKey(static_cast<char>(c));
    char16_t lower = c;
    // Russian capitals А–Я sit 0x20 below their lowercase forms, and Ё needs its own case. For
    // example, 'Ж' becomes 'ж', found at 21 in kRussian, whose partner ';' gives SEMICOLON.
    if (c >= u'А' && c <= u'Я') lower = static_cast<char16_t>(c + 0x20);
    if (c == u'Ё') lower = u'ё';
    const std::size_t at = kRussian.find(lower);
    return at == std::u16string_view::npos ? K::kUnmappedKeyBase : latinKey(kEnglish[at]);
}

void KeyboardPlayer::type(std::u16string_view text) {
    for (const char16_t c : text) {
        // The text sent is this one character's UTF-8 form, paired with the code of the key that
        // makes it.
        platform.type(keyCodeFor(c), vek::u16ToUtf8(std::u16string_view(&c, 1)));
        platform.frames(framesPerKey);
    }
}

void KeyboardPlayer::typeUtf8(std::string_view text) { type(vek::utf8ToU16(text)); }

void KeyboardPlayer::press(int keyCode) {
    platform.keyDown(keyCode);
    platform.keyUp(keyCode);
    platform.frames(framesPerKey);
}

void KeyboardPlayer::keyDown(int keyCode) {
    platform.keyDown(keyCode);
    platform.frames(framesPerKey);
}

void KeyboardPlayer::keyUp(int keyCode) {
    platform.keyUp(keyCode);
    platform.frames(framesPerKey);
}

void KeyboardPlayer::clearLine() {
    // Control is held around the backspace press so the platform sees Ctrl+Backspace; all four
    // events land before any frame runs.
    platform.keyDown(K::CONTROL);
    platform.keyDown(K::BACKSPACE);
    platform.keyUp(K::BACKSPACE);
    platform.keyUp(K::CONTROL);
    platform.frames(framesPerKey);
}

void KeyboardPlayer::wait(double seconds) {
    const double fps = platform.attributes().frameRate;
    // Rounded to the nearest frame: 0.5 s at 60 frames a second runs 30 frames.
    platform.frames(static_cast<int>(std::lround(seconds * fps)));
}

}  // namespace support
