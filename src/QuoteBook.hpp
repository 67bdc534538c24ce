#pragma once
// The quotes of a ROM, split from its "quotes.txt" once for the whole run: every room view of that ROM
// shares the one list, and its footprint is charged to the ROM's budget once, before it is built.
#include <cstdint>
#include <memory>
#include <span>

#include "systems/QuoteSystem.hpp"

namespace vek::rom {
class Rom;
}

class QuoteBook {
public:
    // The ROM's quotes, split on the first call and the same list after. Throws vek::Error when the
    // ROM has no "quotes.txt", when its quotes hold no word (each time it is asked), or when splitting
    // them would pass the ROM's budget (nothing is built then).
    static systems::QuoteSystem::Quotes of(const std::shared_ptr<vek::rom::Rom>& rom);
    // Charges to the ROM's budget what `of` would keep, building nothing (none without quotes): a tool
    // checks with it that the game can start on a ROM.
    static void chargeTo(vek::rom::Rom& rom);
    // What of keeps for that text, in heap bytes.
    static std::uint64_t footprint(std::span<const std::uint8_t> text);
};
