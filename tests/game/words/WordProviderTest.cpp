/*
 * Checks how WordProvider reads a word list and draws from it. init cuts UTF-8 bytes into lines
 * and fills all() and byLen(), a map from word length to positions in all(). rnd, syl, gen and
 * arnd draw on RNG: rnd, syl and gen use RNG::rnd, and arnd uses the platform source. The
 * ScriptedRandom fixture swaps both sources for cycling scripts and counts every draw, so each
 * pick can be traced from its numbers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "WordProvider.hpp"
#include "vek/Error.hpp"
#include "vek/text/Utf16.hpp"
#include "vek/tools/RNG.hpp"

using vek::tools::RNG;

namespace {

std::vector<std::uint8_t> bytes(std::string_view utf8) { return {utf8.begin(), utf8.end()}; }
// Turns the expected words into UTF-16, so they compare directly with all() and arnd().
std::vector<std::u16string> u16(std::initializer_list<const char*> words) {
    std::vector<std::u16string> out;
    for (const char* w : words) out.push_back(vek::utf8ToU16(w));
    return out;
}

// Replaces both random sources for one test; values cycle, and draws are counted.
class ScriptedRandom : public testing::Test {
protected:
    // Both sources are saved before they are replaced and restored in TearDown, so later tests get
    // the seeded generator back; the lambdas capture this and are valid only while the fixture
    // lives.
    void SetUp() override {
        savedRnd_ = RNG::rnd;
        RNG::rnd = [this] { return next(script, pos); };
        savedPlatform_ = RNG::setPlatformSource([this] { return next(platformScript, platformPos); });
    }
    void TearDown() override {
        RNG::rnd = savedRnd_;
        RNG::setPlatformSource(savedPlatform_);
    }
    // Counts a draw even when the script is empty, which yields 0.0; the modulo cycles the script,
    // so {0.9} gives 0.9 on every draw.
    double next(const std::vector<double>& values, std::size_t& at) {
        ++draws;
        if (values.empty()) return 0.0;
        return values[at++ % values.size()];
    }
    std::vector<double> script, platformScript;
    std::size_t pos = 0, platformPos = 0;
    int draws = 0;
    // A fresh provider for each test, apart from the shared instance.
    WordProvider words;

private:
    RNG::Source savedRnd_, savedPlatform_;
};

}  // namespace

struct Lines {
    const char* what;
    const char* data;
    std::vector<const char*> expected;
};

class WordListLines : public testing::TestWithParam<Lines> {};

TEST_P(WordListLines, AreReadAsStored) {
    WordProvider words;
    words.init(bytes(GetParam().data));
    std::vector<std::u16string> expected;
    for (const char* w : GetParam().expected) expected.push_back(vek::utf8ToU16(w));
    EXPECT_EQ(words.all(), expected);
    // byLen holds exactly the words of each length, in list order.
    std::size_t total = 0;
    // Each length bucket must match the expected words of that length in list order, and the total
    // catches a word missing from every bucket; the empty line sits under length 0.
    for (const auto& [len, positions] : words.byLen()) {
        std::vector<std::u16string> sameLength, listed;
        std::copy_if(expected.begin(), expected.end(), std::back_inserter(sameLength),
                     [len = len](const std::u16string& w) { return int(w.size()) == len; });
        for (const std::size_t at : positions) listed.push_back(words.all().at(at));
        EXPECT_EQ(listed, sameLength) << "length " << len;
        total += positions.size();
    }
    EXPECT_EQ(total, expected.size());
}

// A final newline adds no word, but a lone "\n" is one empty word; only the "\r" just before a
// line end is dropped.
INSTANTIATE_TEST_SUITE_P(WordProvider, WordListLines,
                         testing::Values(Lines{"final newline adds no word", "кот\nсобака\n", {"кот", "собака"}},
                                         Lines{"last line without newline", "кот\nсобака", {"кот", "собака"}},
                                         Lines{"crlf", "кот\r\nёж\r\n", {"кот", "ёж"}},
                                         Lines{"only the last cr goes", "a\r\r\nb \r", {"a\r", "b "}},
                                         Lines{"empty middle line is a word", "кот\n\nёж", {"кот", "", "ёж"}},
                                         Lines{"duplicates and case stay", "Кот\nкот\nкот", {"Кот", "кот", "кот"}},
                                         Lines{"nothing", "", {}}, Lines{"a lone newline", "\n", {""}}),
                         [](const auto& info) {
                             // Spaces become underscores so the description can serve as the test
                             // name.
                             std::string name = info.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// Nothing is cleared: the second list's positions go on from 3, so "кот" is at 0 and 3.
TEST(WordProviderTest, SecondInitAppendsTheListAgain) {
    WordProvider words;
    words.init(bytes("кот\nёж\nмышь"));
    words.init(bytes("кот\nёж\nмышь"));
    EXPECT_EQ(words.all(), u16({"кот", "ёж", "мышь", "кот", "ёж", "мышь"}));
    EXPECT_EQ(words.byLen().at(3), (std::vector<std::size_t>{0, 3}));
    EXPECT_EQ(words.byLen().at(2), (std::vector<std::size_t>{1, 4}));
}

TEST(WordProviderTest, InstanceIsSharedAndResettable) {
    WordProvider::instance().init(bytes("кот"));
    EXPECT_EQ(WordProvider::instance().all().size(), 1u);
    WordProvider::resetInstance();
    EXPECT_TRUE(WordProvider::instance().all().empty());
    // The letter lists are rebuilt with the new instance, not only the word list.
    EXPECT_EQ(WordProvider::instance().vowels.size(), 10u);
}

TEST(WordProviderTest, LetterListsInOrder) {
    WordProvider words;
    auto joined = [](const std::vector<std::u16string>& list) {
        std::u16string s;
        for (const auto& l : list) s += l;
        return s;
    };
    EXPECT_EQ(joined(words.vowels), u"аиеёоуыэюя");
    EXPECT_EQ(joined(words.consonants), u"бвгджзйклмнпрстфхцчшщ");
    EXPECT_EQ(joined(words.other), u"ъь");
}

TEST_F(ScriptedRandom, RndPicksByFloorOfLengthTimesDraw) {
    words.init(bytes("кот\nёжик\nкот\nслово\nкошка"));
    struct Pick {
        double r;
        std::optional<int> len;
        const char* word;
    } picks[] = {
        {0.0, {}, "кот"},  {0.2, {}, "ёжик"},  {0.5, {}, "кот"},  {0.99, {}, "кошка"},
        {0.0, 5, "слово"}, {0.49, 5, "слово"}, {0.5, 5, "кошка"}, {0.7, 3, "кот"},
    };
    for (const auto& p : picks) {
        script = {p.r};
        draws = 0;
        EXPECT_EQ(words.rnd(p.len), vek::utf8ToU16(p.word)) << p.r;
        EXPECT_EQ(draws, 1);
    }
    // A word listed twice takes twice the share of the draw's range.
    int kot = 0;
    // "кот" sits at positions 0 and 2, so it wins for draws below 0.2 and from 0.4 to below 0.6:
    // 20 + 20 of the 100.
    for (int i = 0; i < 100; ++i) {
        script = {i / 100.0};
        kot += words.rnd() == u"кот";
    }
    EXPECT_EQ(kot, 40);
}

TEST_F(ScriptedRandom, RndWithNothingToChooseFromIsAnError) {
    EXPECT_THAT([&] { words.rnd(); }, testing::ThrowsMessage<vek::Error>(testing::HasSubstr("word list is empty")));
    words.init(bytes("кот\n\nёж"));
    EXPECT_THAT([&] { words.rnd(7); }, testing::ThrowsMessage<vek::Error>(testing::HasSubstr("no words of length 7")));
    script = {0.4};
    EXPECT_EQ(words.rnd(), u"");  // the empty line is a word like any other
    EXPECT_EQ(words.rnd(0), u"");
}

// The draws go vowel, consonant, sign, then the chance of keeping the sign; 0.35 gives index 3,
// "ё", 0.5 × 21 gives 10, "н", and 0.6 × 2 gives 1, "ь". All four draws happen even when the sign
// is dropped.
TEST_F(ScriptedRandom, SyllableDrawsVowelConsonantSignThenChance) {
    struct Case {
        std::vector<double> draws;
        const char16_t* syllable;
    } cases[] = {
        {{0.0}, u"абъ"},  // 0 <= 0.1 keeps the sign
        {{0.99}, u"ящ"},
        {{0.35, 0.5, 0.6, 0.1}, u"ёнь"},  // exactly 0.1 still keeps it
        {{0.95, 0.0, 0.2, 0.5}, u"яб"},
    };
    for (const auto& c : cases) {
        script = c.draws;
        pos = 0;
        draws = 0;
        EXPECT_EQ(words.syl(), c.syllable);
        EXPECT_EQ(draws, 4);
    }
}

// With nine starting offsets, nine distinct words come out; a count of zero or less makes no draw
// at all.
TEST_F(ScriptedRandom, GenJoinsSyllablesAndACyclingSourceVariesThem) {
    // Nine values: two syllables take eight, so each call starts one step further on.
    script = {0.35, 0.5, 0.6, 0.1, 0.95, 0.0, 0.2, 0.5, 0.72};
    EXPECT_EQ(words.gen(2), u"ёньяб");
    std::set<std::u16string> seen = {u"ёньяб"};
    for (int i = 0; i < 8; ++i) seen.insert(words.gen(2));
    EXPECT_EQ(seen.size(), 9u);
    draws = 0;
    EXPECT_EQ(words.gen(0), u"");
    EXPECT_EQ(words.gen(-3), u"");
    EXPECT_EQ(draws, 0);
}

// Every syllable is a vowel, then a consonant, then an optional sign, so a word is two to three
// letters for each syllable.
TEST(WordProviderTest, GeneratedWordsFollowTheSyllablePattern) {
    RNG::seed(12345);
    WordProvider words;
    auto in = [](const std::vector<std::u16string>& list, char16_t c) {
        return std::find(list.begin(), list.end(), std::u16string(1, c)) != list.end();
    };
    for (int count : {1, 2}) {
        for (int i = 0; i < 200; ++i) {
            const std::u16string w = words.gen(count);
            ASSERT_GE(w.size(), std::size_t(2 * count));
            ASSERT_LE(w.size(), std::size_t(3 * count));
            std::size_t at = 0;
            for (int s = 0; s < count; ++s) {
                ASSERT_TRUE(in(words.vowels, w[at++])) << vek::u16ToUtf8(w);
                ASSERT_TRUE(in(words.consonants, w[at++])) << vek::u16ToUtf8(w);
                if (at < w.size() && in(words.other, w[at])) ++at;
            }
            EXPECT_EQ(at, w.size()) << vek::u16ToUtf8(w);
        }
    }
}

// The count is capped at the list size. A length with no words gives an empty result, not an
// error, and arnd(5, 2) keeps only the two-letter "ёж".
TEST_F(ScriptedRandom, ArndShufflesByAStableSortWithARandomComparator) {
    words.init(bytes("а\nб\nв\nг\nд"));
    // Above 0.5 keeps the left operand first: the list stays in order.
    platformScript = {0.9};
    EXPECT_EQ(words.arnd(3), u16({"а", "б", "в"}));
    // Otherwise the right one goes first: every merge reverses, so the whole list does.
    platformScript = {0.5};
    EXPECT_EQ(words.arnd(10), u16({"д", "г", "в", "б", "а"}));
    // Only the platform source is drawn.
    EXPECT_EQ(pos, 0u);

    WordProvider two;
    two.init(bytes("кот\nёж"));
    platformScript = {0.1};
    EXPECT_EQ(two.arnd(3), u16({"ёж", "кот"}));
    platformScript = {0.6};
    EXPECT_EQ(two.arnd(3), u16({"кот", "ёж"}));
    EXPECT_TRUE(two.arnd(0).empty());
    EXPECT_TRUE(two.arnd(2, 9).empty());
    EXPECT_EQ(two.arnd(5, 2), u16({"ёж"}));
}

// Positions are picked, not words: the "a" listed twice comes back twice, and every one of the
// nine positions is used once.
TEST(WordProviderTest, ArndGivesDistinctPositions) {
    RNG::seed(7);
    WordProvider words;
    words.init(bytes("a\nb\nc\nd\ne\nf\ng\nh\na"));
    for (int i = 0; i < 20; ++i) {
        auto picked = words.arnd(9);
        std::sort(picked.begin(), picked.end());
        EXPECT_EQ(picked, u16({"a", "a", "b", "c", "d", "e", "f", "g", "h"}));
    }
}
