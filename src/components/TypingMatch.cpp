#include "components/TypingMatch.hpp"

#include <utility>

namespace components {

TypingMatch::TypingMatch(std::u16string t) { setText(std::move(t)); }

void TypingMatch::setText(std::u16string t) {
    text = std::move(t);
    matched.clear();
}

}  // namespace components
