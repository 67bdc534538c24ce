#include "QuoteBook.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "RomNeeds.hpp"
#include "plat/Heap.hpp"
#include "vek/Error.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/text/Utf16.hpp"

// A "\n" is never part of a longer UTF-8 sequence, so cutting the bytes first decodes each quote as
// cutting the decoded text would.
std::vector<std::u16string> QuoteBook::split(std::span<const std::uint8_t> data) {
    std::size_t count = 0;
    TextLines::each(data, kLines, [&count](const TextLines::Line&) { ++count; });
    std::vector<std::u16string> quotes;
    quotes.reserve(count);
    TextLines::each(data, kLines,
                    [&quotes](const TextLines::Line& quote) { quotes.push_back(vek::utf8ToU16(quote.text)); });
    return quotes;
}

QuoteBook::Quotes QuoteBook::of(const vek::rom::Rom& rom) {
    const vek::Bytes* data = RomNeeds::data(rom, RomNeeds::kQuotes);  // required: never null
    const plat::heap::Task stage("splitting the quotes");
    auto quotes = std::make_shared<const std::vector<std::u16string>>(split(*data));
    // Enemies carrying only empty words could never be killed.
    if (std::none_of(quotes->begin(), quotes->end(),
                     [](const std::u16string& q) { return q.find_first_not_of(u' ') != q.npos; }))
        throw RomNeeds::Refusal(RomNeeds::kQuotes,
                                "The data \"" + std::string(RomNeeds::kQuotes.name) + "\" holds no words");
    return quotes;
}
