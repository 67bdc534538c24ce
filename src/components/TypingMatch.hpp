#pragma once
// The word an entity carries and how much of it the typed line covers.
#include <string>

#include "components/Word.hpp"
#include "vek/ecs/Component.hpp"

namespace components {

class TypingMatch : public vek::ecs::Component {
    VEK_ECS_CLASS("components.TypingMatch")

    explicit TypingMatch(std::u16string text);
    // Shares the word: a door's lock is not copied for its match.
    explicit TypingMatch(Word text);

    // A new word; nothing of it counts as typed until the line is matched again.
    void setText(std::u16string text);
    const std::u16string& text() const { return *text_; }
    // An empty word is always fully matched.
    bool fullMatch() const { return matched == *text_; }

    std::u16string matched;  // the typed line when text starts with it, else empty
    bool locked = false;     // drawn as one "?" per letter; matching still uses the real text

private:
    Word text_;
};

}  // namespace components
