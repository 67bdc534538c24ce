#pragma once
// The game's one source of words: real words from the word list (one per line) and pseudo-words
// built from random syllables.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "TextLines.hpp"

namespace vek::rom {
class Rom;
}

class WordProvider {
public:
    // The word list's lines: a "\r" ending one is dropped, and a final line end closes the last word
    // rather than opening an empty one.
    static constexpr TextLines::Format kLines{.finalLineEndCloses = true, .dropsCarriageReturn = true};

    WordProvider();

    // The one instance, built on first use with its letter lists and an empty word list.
    static WordProvider& instance();
    // Puts back a fresh instance (tests start from an empty word list).
    static void resetInstance();

    // Appends every line of the UTF-8 text (kLines), nothing else changed: empty lines and duplicates are
    // words too. A second call appends the list again.
    void init(std::span<const std::uint8_t> data);
    // init with the ROM's word list (RomNeeds::kWords); nothing at all when the ROM has none.
    void initFrom(const vek::rom::Rom& rom);

    // A random word of that length, or of the whole list. Throws vek::Error when there is none to
    // choose from.
    std::u16string rnd(std::optional<int> len = std::nullopt) const;
    // A vowel and a consonant, followed by "ъ" or "ь" one time in ten.
    std::u16string syl() const;
    // count syllables joined; "" for count <= 0.
    std::u16string gen(int count) const;
    // Up to count words at distinct positions of the list (or of the words of that length), in a
    // random order; empty when there are none.
    std::vector<std::u16string> arnd(int count, std::optional<int> len = std::nullopt) const;

    // Every word, in list order.
    const std::vector<std::u16string>& all() const { return all_; }
    // Positions in all() of the words of each length in UTF-16 code units, in list order: each word is
    // held once however it is looked up.
    const std::map<int, std::vector<std::size_t>>& byLen() const { return byLen_; }
    const std::vector<std::u16string> vowels;
    const std::vector<std::u16string> consonants;
    const std::vector<std::u16string> other;

private:
    // Only init adds to the two, together.
    std::vector<std::u16string> all_;
    std::map<int, std::vector<std::size_t>> byLen_;

    // How many words rnd and arnd choose from, and the position in all_ of the i-th of them.
    std::size_t countOf(std::optional<int> len) const;
    std::size_t positionOf(std::optional<int> len, std::size_t i) const;
};
