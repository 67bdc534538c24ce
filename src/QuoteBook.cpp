#include "QuoteBook.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "plat/Heap.hpp"
#include "vek/Error.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/text/Utf16.hpp"

namespace {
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

// A "\n" is never part of a longer UTF-8 sequence, so cutting the bytes first decodes each quote as
// cutting the decoded text would.
std::vector<std::u16string> QuoteBook::split(std::span<const std::uint8_t> data) {
    std::size_t count = 0;
    eachQuote(data, [&count](std::string_view) { ++count; });
    std::vector<std::u16string> quotes;
    quotes.reserve(count);
    eachQuote(data, [&quotes](std::string_view quote) { quotes.push_back(vek::utf8ToU16(quote)); });
    return quotes;
}

QuoteBook::Quotes QuoteBook::of(const vek::rom::Rom& rom) {
    const auto* data = rom.data.find("quotes.txt");
    if (!data) throw vek::Error("No data \"quotes.txt\" in the ROM");
    const plat::heap::Stage stage("splitting the quotes");
    auto quotes = std::make_shared<const std::vector<std::u16string>>(split(*data));
    // Enemies carrying only empty words could never be killed.
    if (std::none_of(quotes->begin(), quotes->end(),
                     [](const std::u16string& q) { return q.find_first_not_of(u' ') != q.npos; }))
        throw vek::Error("The data \"quotes.txt\" holds no words");
    return quotes;
}
