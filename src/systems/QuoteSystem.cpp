#include "systems/QuoteSystem.hpp"

#include <cstring>
#include <utility>

#include "components/Quote.hpp"
#include "components/TypingMatch.hpp"
#include "vek/Error.hpp"
#include "vek/rom/RomBudget.hpp"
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

std::string_view text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Calls f with the bytes of each quote: cut at every "\n", so n line ends make n + 1 quotes.
template <class F>
void eachQuote(std::span<const std::uint8_t> data, F f) {
    std::size_t start = 0;
    for (;;) {
        const void* at = data.size() > start ? std::memchr(data.data() + start, '\n', data.size() - start) : nullptr;
        if (!at) {
            f(text(data.subspan(start)));
            return;
        }
        const auto end = static_cast<std::size_t>(static_cast<const std::uint8_t*>(at) - data.data());
        f(text(data.subspan(start, end - start)));
        start = end + 1;
    }
}

}  // namespace

QuoteSystem::QuoteSystem(Quotes quotes)
    : System(vek::ecs::classes<components::TypingMatch, components::Quote>()), allQuotes(std::move(quotes)) {
    nextQuote();
}

// A "\n" is never part of a longer UTF-8 sequence, so cutting the bytes first decodes each quote as
// cutting the decoded text would.
std::vector<std::u16string> QuoteSystem::splitQuotes(std::span<const std::uint8_t> data) {
    std::size_t count = 0;
    eachQuote(data, [&count](std::string_view) { ++count; });
    std::vector<std::u16string> quotes;
    quotes.reserve(count);
    eachQuote(data, [&quotes](std::string_view quote) { quotes.push_back(vek::utf8ToU16(quote)); });
    return quotes;
}

std::uint64_t QuoteSystem::splitFootprint(std::span<const std::uint8_t> data) {
    std::uint64_t count = 0, buffers = 0;
    eachQuote(data, [&](std::string_view quote) {
        ++count;
        buffers += vek::rom::RomBudget::textHeap(vek::utf16Length(quote));
    });
    return vek::rom::RomBudget::heapBlock(count * sizeof(std::u16string)) + buffers;
}

void QuoteSystem::nextQuote() {
    static const std::vector<std::u16string> kNone;
    const auto quote = vek::tools::RNG::oneof(allQuotes ? *allQuotes : kNone);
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
