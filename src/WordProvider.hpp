#pragma once
// The game's one source of words: real words from the word list (one per line) and pseudo-words
// built from random syllables.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vek::rom {
class Rom;
}

class WordProvider {
public:
    WordProvider();

    // The one instance, built on first use with its letter lists and an empty word list.
    static WordProvider& instance();
    // Puts back a fresh instance (tests start from an empty word list).
    static void resetInstance();

    // Appends every line of the UTF-8 text: split on "\n", a trailing "\r" dropped, nothing else
    // changed (empty lines and duplicates are words too). A second call appends the list again.
    void init(std::span<const std::uint8_t> data);
    // init with the ROM's "russian.txt", once its footprint is charged to the ROM's budget: past the
    // budget, a vek::Error names it and nothing is built. Nothing at all when the ROM has none.
    void initFrom(vek::rom::Rom& rom);
    // Charges to the ROM's budget what initFrom would keep, building nothing: a tool checks with it that
    // the game can start on a ROM.
    static void chargeTo(vek::rom::Rom& rom);
    // What init of that text adds to an empty provider, in heap bytes as the allocator hands them out:
    // every word's object in `all` and in `byLen` and its buffer beyond the short-string room, the
    // lists, the map's nodes, and the counts init keeps while it runs. Reckoned from the bytes alone.
    static std::uint64_t footprint(std::span<const std::uint8_t> data);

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

    std::map<int, std::vector<std::u16string>> byLen;  // length in UTF-16 code units
    std::vector<std::u16string> all;
    const std::vector<std::u16string> vowels;
    const std::vector<std::u16string> consonants;
    const std::vector<std::u16string> other;

private:
    struct Lines {
        std::size_t count = 0;
        std::map<int, std::size_t> perLength;  // lines of each length, as byLen will hold them
    };
    static Lines scan(std::span<const std::uint8_t> data);
    static std::uint64_t footprintOf(const Lines& lines);
    void fill(std::span<const std::uint8_t> data, const Lines& lines);
    const std::vector<std::u16string>* listFor(std::optional<int> len) const;
};
