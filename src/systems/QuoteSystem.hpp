#pragma once
// Feeds quote-carrying entities the words of a quote, one per full match, then a new random quote.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "vek/ecs/System.hpp"

namespace systems {

class QuoteSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.QuoteSystem")

    // Picks the first quote at once (one draw from the random source).
    explicit QuoteSystem(std::vector<std::u16string> allQuotes);

    // The quote text: UTF-8 cut at every "\n", nothing else removed ("\r" stays, an empty line is
    // an empty quote).
    static std::vector<std::u16string> splitQuotes(std::span<const std::uint8_t> data);

    // A random quote's words, cut at every single space.
    void nextQuote();
    // The next word, lower-cased, a new quote first when this one is used up. Throws vek::Error
    // when there are no quotes at all.
    std::u16string getNextWord();

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;

    std::vector<std::u16string> allQuotes;
    std::vector<std::u16string> currentQuote;  // words not yet handed out, in order
};

}  // namespace systems
