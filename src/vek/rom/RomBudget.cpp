/*
 * Keeps a running sum of charged bytes against a fixed limit, with its peak, and estimates the
 * heap cost of blocks and UTF-16 strings for callers that charge it.
 */
#include "vek/rom/RomBudget.hpp"

#include <algorithm>
#include <string>

#include "vek/Error.hpp"
#include "vek/tools/Saturating.hpp"

namespace vek::rom {

void RomBudget::charge(std::string_view what, std::uint64_t bytes) {
    // Comparing against the room left, rather than computing spent_ + bytes, cannot overflow.
    if (bytes > bytes_ - spent_) {  // spent_ never passes bytes_
        throw Error("Out of the ROM's memory budget: " + std::string(what) + " would build " + std::to_string(bytes) +
                    " bytes of objects, " + std::to_string(spent_) + " taken before it, " + std::to_string(bytes_) +
                    " allowed in all");
    }
    spent_ += bytes;
    peak_ = std::max(peak_, spent_);
}

void RomBudget::giveBack(std::uint64_t bytes) { spent_ -= std::min(bytes, spent_); }

std::uint64_t RomBudget::heapBlock(std::uint64_t n) {
    // Adds an 8-byte header and rounds up to 16, with a 32-byte floor: 10 bytes give 32, and 100
    // give 123 / 16 * 16 = 112.
    return n == 0 ? 0 : std::max<std::uint64_t>(32, tools::saturatingAdd(n, 8 + 15) / 16 * 16);
}

std::uint64_t RomBudget::textHeap(std::size_t units) {
    static const std::size_t shortRoom = std::u16string().capacity();
    // A string within the small-string capacity uses no heap; a longer one of 20 units takes 21 *
    // 2 = 42 bytes, so heapBlock(42) = 64.
    return units <= shortRoom ? 0 : heapBlock(tools::saturatingMul(std::uint64_t{units} + 1, sizeof(char16_t)));
}

}  // namespace vek::rom
