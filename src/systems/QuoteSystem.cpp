/*
 * Supplies words from a list of quotes to entities whose TypingMatch has been fully typed. A quote
 * is drawn at random and kept as a pointer into the list, together with the offset of its next
 * word. getNextWord cuts from that offset to the next space and lower-cases the piece. It then
 * either steps past the space or, at the quote's end, clears the pointer so the following call
 * draws a new quote.
 */
#include "systems/QuoteSystem.hpp"

#include <algorithm>
#include <utility>

#include "components/Quote.hpp"
#include "components/TypingMatch.hpp"
#include "vek/Error.hpp"
#include "vek/text/Utf16.hpp"
#include "vek/tools/RNG.hpp"

namespace systems {

QuoteSystem::QuoteSystem(Quotes quotes)
    : System(vek::ecs::classes<components::TypingMatch, components::Quote>()), allQuotes_(std::move(quotes)) {
    nextQuote();
}

void QuoteSystem::nextQuote() {
    // An absent list counts as size 0, and when no index is drawn quote_ stays null.
    const auto at = vek::tools::RNG::position(allQuotes_ ? allQuotes_->size() : 0);
    quote_ = at ? &(*allQuotes_)[*at] : nullptr;
    next_ = 0;
}

void QuoteSystem::setAllQuotes(Quotes quotes) {
    allQuotes_ = std::move(quotes);
    quote_ = nullptr;
    next_ = 0;
}

std::u16string QuoteSystem::getNextWord() {
    if (!quote_) nextQuote();
    // A quote always cuts into at least one word, so only an empty list gets here.
    if (!quote_) throw vek::Error("No quotes to take a word from");
    // find gives npos for the last word, and min turns that into the quote's size. For example,
    // "to be" from 0 gives end 2, word "to" and next_ 3; then end 5 equals the size, so "be" is
    // returned and quote_ is cleared.
    const std::size_t end = std::min(quote_->find(u' ', next_), quote_->size());
    std::u16string word = vek::toLower(std::u16string_view(*quote_).substr(next_, end - next_));
    if (end == quote_->size()) {
        quote_ = nullptr;
    } else {
        next_ = end + 1;
    }
    return word;
}

void QuoteSystem::updateEntity(const vek::ecs::EntityPtr& entity, double) {
    const auto m = entity->get<components::TypingMatch>();
    // Only a fully matched word is replaced, so each completion takes exactly one new word.
    if (m && m->fullMatch()) m->setText(getNextWord());
}

}  // namespace systems
