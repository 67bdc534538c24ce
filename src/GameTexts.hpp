#pragma once
// The texts the game draws in its font, held once: the scenes draw them, and RomNeeds checks that the
// game font holds every character of them.
#include <array>
#include <string_view>
#include <vector>

class GameTexts {
public:
    // The first screen's lines; the double spaces are part of the text: they line the words up on screen.
    static constexpr std::array<std::u16string_view, 7> kHint = {
        u"В игре не задействована мышь.", u"", u"Текстовое поле, вроде  этого,",  u"используется  для  активации",
        u"различных действий.",           u"", u"Нужно просто напечатать текст:",
    };
    static constexpr std::u16string_view kGoOn = u"понятно";
    static constexpr std::u16string_view kPlay = u"играть";
    static constexpr std::u16string_view kQuit = u"выход";
    static constexpr std::u16string_view kPause = u"Пауза";
    static constexpr std::u16string_view kResume = u"продолжить";
    static constexpr std::u16string_view kDied = u"ВЫ УМЕРЛИ";
    static constexpr std::u16string_view kVictory = u"ПОБЕДА";
    static constexpr std::u16string_view kMapHint = u"TAB - Карта";
    // Where the next character of the typed line goes.
    static constexpr std::u16string_view kCursor = u"|";
    // Each letter of a locked word.
    static constexpr char16_t kMask = u'?';
    // Before a damage number's digits.
    static constexpr char16_t kMinus = u'-';

    // Every one of them, the lines of kHint one by one.
    static std::vector<std::u16string_view> all();
};
