#pragma once
// A sum that the ROM's users charge what they build from its texts to; the reader itself no longer
// charges it: the counted heap limit holds what it builds.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vek::rom {

class RomBudget {
public:
    static constexpr std::uint64_t kDefaultBytes = std::uint64_t{1} << 30;

    explicit RomBudget(std::uint64_t bytes = kDefaultBytes) : bytes_(bytes) {}

    // Adds what a user of the ROM builds from it, before it is built. `what` names it in the error.
    void charge(std::string_view what, std::uint64_t bytes);
    // Takes back a charge whose objects are freed; never below nothing.
    void giveBack(std::uint64_t bytes);
    std::uint64_t spent() const { return spent_; }
    std::uint64_t peak() const { return peak_; }
    std::uint64_t limit() const { return bytes_; }

    // One heap block of n bytes as the allocator hands it out, its header and rounding included; 0 for 0.
    static std::uint64_t heapBlock(std::uint64_t n);
    // The heap block a std::u16string of that many units holds beyond its own object.
    static std::uint64_t textHeap(std::size_t units);

private:
    std::uint64_t bytes_;
    std::uint64_t spent_ = 0;
    std::uint64_t peak_ = 0;
};

}  // namespace vek::rom
