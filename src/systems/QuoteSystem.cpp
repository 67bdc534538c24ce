#include "systems/QuoteSystem.hpp"

#include <string_view>
#include <utility>

#include "components/Quote.hpp"
#include "components/TypingMatch.hpp"
#include "vek/Error.hpp"
#include "vek/text/Utf16.hpp"
#include "vek/tools/RNG.hpp"

namespace systems {

namespace {
template <class S>
std::vector<S> splitAt(const S& text, typename S::value_type sep) {
    std::vector<S> out;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(sep, start);
        if (at == S::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}
}  // namespace

QuoteSystem::QuoteSystem(std::vector<std::u16string> quotes)
    : System(vek::ecs::classes<components::TypingMatch, components::Quote>()), allQuotes(std::move(quotes)) {
    nextQuote();
}

std::vector<std::u16string> QuoteSystem::splitQuotes(std::span<const std::uint8_t> data) {
    const std::string_view utf8(reinterpret_cast<const char*>(data.data()), data.size());
    return splitAt(vek::utf8ToU16(utf8), u'\n');
}

void QuoteSystem::nextQuote() {
    const auto quote = vek::tools::RNG::oneof(allQuotes);
    currentQuote = quote ? splitAt(*quote, u' ') : std::vector<std::u16string>{};
}

std::u16string QuoteSystem::getNextWord() {
    if (currentQuote.empty()) nextQuote();
    // A quote always cuts into at least one word, so only an empty list gets here.
    if (currentQuote.empty()) throw vek::Error("No quotes to take a word from");
    std::u16string word = vek::toLower(currentQuote.front());
    currentQuote.erase(currentQuote.begin());
    return word;
}

void QuoteSystem::updateEntity(const vek::ecs::EntityPtr& entity, double) {
    const auto m = entity->get<components::TypingMatch>();
    if (m && m->fullMatch()) m->setText(getNextWord());
}

}  // namespace systems
