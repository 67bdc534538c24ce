/*
 * Keeps an entity's shared word; setting a new one clears its match.
 */
#include "components/TypingMatch.hpp"

#include <utility>

namespace components {

TypingMatch::TypingMatch(std::u16string t) : text_(word(std::move(t))) {}

// A null Word becomes an empty word, so text() stays valid.
TypingMatch::TypingMatch(Word t) : text_(t ? std::move(t) : word(u"")) {}

void TypingMatch::setText(std::u16string t) {
    text_ = word(std::move(t));
    matched.clear();
}

}  // namespace components
