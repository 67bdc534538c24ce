#pragma once
// The memory that the objects built from one ROM may take. A small image can declare millions of
// tiles, cells or frames, each an object far larger than its bytes, so every chunk is reckoned from
// its payload's counts before its payload is copied or anything is built from it.
#include <cstdint>
#include <span>
#include <string_view>

namespace vek::rom {

class RomBudget {
public:
    // Far above what the default ROM needs (a few MB).
    static constexpr std::uint64_t kDefaultBytes = std::uint64_t{1} << 30;

    explicit RomBudget(std::uint64_t bytes = kDefaultBytes) : bytes_(bytes) {}

    // Adds what the chunk's objects will take. Throws vek::Error naming the chunk, adding nothing,
    // when the sum passes the budget.
    void charge(int chunkType, std::string_view name, std::span<const std::uint8_t> payload);
    // Adds what a user of the ROM builds from it (the game's word list, say), before it is built.
    // `what` names it in the error: "data \"russian.txt\" as words".
    void charge(std::string_view what, std::uint64_t bytes);
    std::uint64_t spent() const { return spent_; }
    std::uint64_t limit() const { return bytes_; }

    // One heap block of n bytes as the allocator hands it out, its header and rounding included; 0 for 0.
    static std::uint64_t heapBlock(std::uint64_t n);

    // What decoding the payload builds, in bytes, the heap's own overhead included (the platform's
    // 16-bit copy of a sound too). Counts the payload cannot hold are left out: the decoder refuses
    // them before it builds anything. Saturates rather than wrapping.
    static std::uint64_t footprint(int chunkType, std::span<const std::uint8_t> payload);

private:
    std::uint64_t bytes_;
    std::uint64_t spent_ = 0;
};

}  // namespace vek::rom
