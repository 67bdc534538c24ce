// What the game builds from the ROM's word list and quotes is charged to the ROM's budget before it is
// built: the charge covers what is kept and what is needed on the way, without being far above it, and
// text past the budget is refused naming it before anything is built.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "QuoteBook.hpp"
#include "WordProvider.hpp"
#include "game/words/RomTextHeap.hpp"
#include "support/HeapPeak.hpp"
#include "support/RomBuilder.hpp"
#include "vek/Error.hpp"
#include "vek/rom/Rom.hpp"

using support::RomBuilder;
using testing::HasSubstr;

namespace {

// The heap the book's own entry and the counter's rounding may take beyond the charge.
constexpr std::size_t kSlack = 4096;

std::string repeat(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Words of 2 to 20 Cyrillic letters, one a line, and quotes of 3 to 12 of them.
std::string russianWords(int count) {
    static const std::string letters[] = {"а", "б", "в", "г", "д", "е", "ж", "з", "и", "к", "л", "м", "н"};
    std::string out;
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < 2 + i % 19; ++j) out += letters[(i * 7 + j) % 13];
        out += '\n';
    }
    return out;
}
std::string russianQuotes(int count) {
    const std::string words = russianWords(count * 12);
    std::string out;
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        for (int w = 0; w < 3 + i % 10; ++w) {
            const std::size_t end = words.find('\n', at);
            out += words.substr(at, end - at) + (w + 1 < 3 + i % 10 ? " " : "");
            at = end + 1;
        }
        out += "\r\n";
    }
    return out;
}

struct Text {
    const char* what;
    std::function<std::string()> words, quotes;  // made when the row runs
};

}  // namespace

TEST(RomTextBudget, StartupChargesWhatTheWordsAndQuotesKeep) {
    const Text rows[] = {
        {"a large word list and many quotes", [] { return russianWords(100000); }, [] { return russianQuotes(20000); }},
        {"empty lines", [] { return std::string(200000, '\n'); }, [] { return std::string(200000, '\n') + "a"; }},
        {"lines past the short-string room", [] { return repeat(std::string(5000, 'a') + "\r\n", 200); },
         [] { return repeat("длинная ", 40000); }},
        {"bytes that are not UTF-8 and letters past 16 bits",
         [] {
             return repeat("\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\n\xE2\x82\x80\x80\x80\x80\x80\x80\x80\n",
                           20000);
         },
         [] {
             return repeat("\xED\xA0\x80 \xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\n", 20000);
         }},
    };
    for (const Text& row : rows) {
        SCOPED_TRACE(row.what);
        const auto rom =
            RomBuilder().palette({0}).data("russian.txt", row.words()).data("quotes.txt", row.quotes()).build();
        const rom_text::Heap heap = rom_text::startupText(rom);
        EXPECT_FALSE(WordProvider::instance().all.empty());
        EXPECT_LE(heap.live, heap.charged + kSlack);
        EXPECT_LE(heap.peak, heap.charged + kSlack);
        EXPECT_LE(heap.charged, heap.live * 5 / 2);
    }
    WordProvider::resetInstance();
}

struct PastTheBudget {
    const char* what;
    std::string name;
    std::function<void(const std::shared_ptr<vek::rom::Rom>&)> build;
    std::string message;
};

// A million empty lines: 1 MB of text that builds some 64 MB of strings as words, 32 MB as quotes.
TEST(RomTextBudget, TextPastTheBudgetIsRefusedNamingItBeforeItIsBuilt) {
    const std::string lines(1 << 20, '\n');
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(lines.data()), lines.size());
    const PastTheBudget cases[] = {
        {"words", "russian.txt", [](const auto& rom) { WordProvider::instance().initFrom(*rom); },
         "Out of the ROM's memory budget: data \"russian.txt\" as words would build " +
             std::to_string(WordProvider::footprint(bytes)) + " bytes of objects"},
        {"quotes", "quotes.txt", [](const auto& rom) { QuoteBook::of(rom); },
         "Out of the ROM's memory budget: data \"quotes.txt\" as quotes would build " +
             std::to_string(QuoteBook::footprint(bytes)) + " bytes of objects"},
    };
    for (const PastTheBudget& c : cases) {
        SCOPED_TRACE(c.what);
        WordProvider::resetInstance();
        const vek::Bytes image = RomBuilder().palette({0}).data(c.name, lines).bytes();
        // Room for 8 MB beyond what the reader takes.
        const std::uint64_t budget = vek::rom::Rom::fromBytes(image)->budget.spent() + (8 << 20);
        const auto rom = vek::rom::Rom::fromBytes(image, false, budget);
        const std::uint64_t spent = rom->budget.spent();
        for (int attempt = 0; attempt < 2; ++attempt) {
            const std::size_t peak = support::peakAllocation(
                [&] { EXPECT_THAT([&] { c.build(rom); }, testing::ThrowsMessage<vek::Error>(HasSubstr(c.message))); });
            EXPECT_LT(peak, std::size_t{1} << 20) << "refused only after it was built";
            EXPECT_EQ(rom->budget.spent(), spent);
        }
        EXPECT_TRUE(WordProvider::instance().all.empty());
    }
    WordProvider::resetInstance();
}
