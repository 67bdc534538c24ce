/*
 * Collects every game text into one list, with the single characters as one-character views.
 */
#include "GameTexts.hpp"

std::vector<std::u16string_view> GameTexts::all() {
    // kHint's lines come first, each as its own entry.
    std::vector<std::u16string_view> texts(kHint.begin(), kHint.end());
    texts.insert(texts.end(), {kGoOn, kPlay, kQuit, kPause, kResume, kDied, kVictory, kMapHint, kCursor,
                               std::u16string_view(&kMask, 1), std::u16string_view(&kMinus, 1)});
    return texts;
}
