#pragma once
// Feeds quote-carrying entities the words of a quote, one per full match, then a new random quote.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "QuoteBook.hpp"
#include "vek/ecs/System.hpp"

namespace systems {

class QuoteSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.QuoteSystem")

    using Quotes = QuoteBook::Quotes;

    // Picks the first quote at once (one draw from the random source). None stands for no quotes.
    explicit QuoteSystem(Quotes allQuotes);

    // A random quote, whose words (cut at every single space) come next.
    void nextQuote();
    // The next word, lower-cased, a new quote first when this one is used up. Throws vek::Error
    // when there are no quotes at all. Cut from the shared quote as it is taken: its cost is the word's.
    std::u16string getNextWord();

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;

    const Quotes& allQuotes() const { return allQuotes_; }
    // A new list; the next word starts a quote drawn from it, as the old quote may point into the old list.
    void setAllQuotes(Quotes quotes);

private:
    Quotes allQuotes_;
    const std::u16string* quote_ = nullptr;  // in allQuotes_; null when it is used up
    std::size_t next_ = 0;                   // where its next word starts
};

}  // namespace systems
