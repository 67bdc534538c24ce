#pragma once
// What the game builds from a ROM's text when it starts, charged and measured: the word source filled
// as Main fills it and the quotes split as the first room view splits them. Needs the heap counter
// (test_heap) linked into the test program.
#include <cstdint>
#include <memory>

#include "QuoteBook.hpp"
#include "WordProvider.hpp"
#include "support/HeapPeak.hpp"
#include "support/RomBuilder.hpp"
#include "vek/rom/Rom.hpp"

namespace rom_text {

struct Heap {
    std::uint64_t charged = 0;  // added to the ROM's budget
    std::size_t live = 0;       // bytes requested and still held afterwards
    std::size_t peak = 0;       // bytes requested at most on the way
};

// Leaves the word source filled; the quotes stay with the ROM.
inline Heap startupText(const std::shared_ptr<vek::rom::Rom>& rom) {
    // The book drops the lists of ROMs gone at its next look-up: one first, so that none goes while counting.
    const auto other = support::RomBuilder().palette({0}).data("quotes.txt", "a").build();
    QuoteBook::of(other);
    WordProvider::resetInstance();
    WordProvider& words = WordProvider::instance();
    const std::uint64_t spent = rom->budget.spent();
    support::resetHeapPeak();
    const std::size_t before = support::liveHeapBytes();
    words.initFrom(*rom);
    QuoteBook::of(rom);
    return {rom->budget.spent() - spent, support::liveHeapBytes() - before, support::peakHeapBytes() - before};
}

}  // namespace rom_text
