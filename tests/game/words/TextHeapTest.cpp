// What the game keeps of its word list and quotes, in the allocator's real blocks: each word is held
// once however it is looked up, the boss door's lock once for its room, key and door, and a room takes
// a quote's words one at a time from the one shared list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QuoteBook.hpp"
#include "WordProvider.hpp"
#include "components/Item.hpp"
#include "components/TypingMatch.hpp"
#include "support/HeapPeak.hpp"
#include "systems/QuoteSystem.hpp"
#include "vek/tools/RNG.hpp"

namespace {

// The allocator's rounding and the containers' own small blocks.
constexpr std::size_t kSlack = 64 << 10;

std::span<const std::uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

struct TextHeap : ::testing::Test {
    void SetUp() override {
        vek::tools::RNG::rnd = {};
        vek::tools::RNG::seed(3);
        WordProvider::resetInstance();
    }
    void TearDown() override { WordProvider::resetInstance(); }
};

TEST_F(TextHeap, AWordIsHeldOnceAndLeavesTheListOnceWhenDrawn) {
    const std::string line(4 << 20, 'a');  // 8 MiB as UTF-16
    const std::size_t word = line.size() * sizeof(char16_t);
    WordProvider& words = WordProvider::instance();
    const std::size_t listed = support::peakAllocation([&] { words.init(bytes(line)); });
    EXPECT_LT(listed, word + kSlack) << "the list holds the word more than once";
    ASSERT_EQ(words.byLen().at(int(line.size())), std::vector<std::size_t>{0});

    std::u16string drawn;
    const std::size_t peak = support::peakAllocation([&] { drawn = words.rnd(); });
    EXPECT_EQ(drawn.size(), line.size());
    EXPECT_LT(peak, word + kSlack) << "the word is copied more than once on its way out";
}

TEST_F(TextHeap, TheLockIsSharedByItsKeyAndItsDoor) {
    const components::Word lock = components::word(std::u16string(1 << 20, u'я'));
    std::shared_ptr<components::Item> key;
    std::shared_ptr<components::TypingMatch> door;
    const std::size_t peak = support::peakAllocation([&] {
        key = std::make_shared<components::Item>(components::Item::KEY, lock);
        door = std::make_shared<components::TypingMatch>(lock);
    });
    EXPECT_LT(peak, kSlack);
    EXPECT_EQ(&key->value(), lock.get());
    EXPECT_EQ(&door->text(), lock.get());
    EXPECT_FALSE(door->fullMatch());
}

TEST_F(TextHeap, ARoomTakesAQuotesWordsWithoutSplittingIt) {
    // Two million one-space words: split, they would be 64 MB of strings.
    const auto quotes = QuoteBook::Quotes(
        std::make_shared<const std::vector<std::u16string>>(QuoteBook::split(bytes(std::string(2 << 20, ' ')))));
    std::vector<std::shared_ptr<systems::QuoteSystem>> rooms;
    const std::size_t peak = support::peakAllocation([&] {
        for (int room = 0; room < 4; ++room) {
            auto quoteSystem = std::make_shared<systems::QuoteSystem>(quotes);
            for (int w = 0; w < 1000; ++w) EXPECT_EQ(quoteSystem->getNextWord(), u"");
            rooms.push_back(std::move(quoteSystem));
        }
    });
    EXPECT_LT(peak, kSlack);
}

}  // namespace
