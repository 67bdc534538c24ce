#pragma once
// Feeds quote-carrying entities the words of a quote, one per full match, then a new random quote.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "vek/ecs/System.hpp"

namespace systems {

class QuoteSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.QuoteSystem")

    // Every quote, one per element; shared by the room views of one ROM, never changed.
    using Quotes = std::shared_ptr<const std::vector<std::u16string>>;

    // Picks the first quote at once (one draw from the random source). None stands for no quotes.
    explicit QuoteSystem(Quotes allQuotes);

    // The quote text: UTF-8 cut at every "\n", nothing else removed ("\r" stays, an empty line is
    // an empty quote).
    static std::vector<std::u16string> splitQuotes(std::span<const std::uint8_t> data);
    // What splitQuotes' list of that text keeps, in heap bytes as the allocator hands them out: the
    // list and each quote's buffer beyond the short-string room. Reckoned from the bytes alone.
    static std::uint64_t splitFootprint(std::span<const std::uint8_t> data);

    // A random quote's words, cut at every single space.
    void nextQuote();
    // The next word, lower-cased, a new quote first when this one is used up. Throws vek::Error
    // when there are no quotes at all.
    std::u16string getNextWord();

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;

    Quotes allQuotes;
    std::vector<std::u16string> currentQuote;  // words not yet handed out, in order
};

}  // namespace systems
