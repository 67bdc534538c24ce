#pragma once
// The quotes of a ROM's "quotes.txt", split once for a whole game: the game holds them and hands the
// one list to every room it shows.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "TextLines.hpp"

namespace vek::rom {
class Rom;
}

class QuoteBook {
public:
    // Every quote, one per element; shared by the rooms of one game, never changed.
    using Quotes = std::shared_ptr<const std::vector<std::u16string>>;
    // A quote is a line, its "\r" kept: n line ends make n + 1 quotes, so a final one makes an empty quote.
    static constexpr TextLines::Format kLines{.finalLineEndCloses = false, .dropsCarriageReturn = false};

    // The quote text: UTF-8 cut into its lines (kLines), nothing else removed (an empty line is an empty
    // quote).
    static std::vector<std::u16string> split(std::span<const std::uint8_t> data);
    // The ROM's quotes. Throws RomNeeds::Refusal (a vek::Error) when the ROM has no "quotes.txt" or its
    // quotes hold no word.
    static Quotes of(const vek::rom::Rom& rom);
};
