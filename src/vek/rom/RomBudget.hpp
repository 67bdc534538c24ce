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
    std::uint64_t spent() const { return spent_; }

    // What decoding the payload builds, in bytes, the heap's own overhead included (the platform's
    // 16-bit copy of a sound too). Counts the payload cannot hold are left out: the decoder refuses
    // them before it builds anything. Saturates rather than wrapping.
    static std::uint64_t footprint(int chunkType, std::span<const std::uint8_t> payload);

private:
    std::uint64_t bytes_;
    std::uint64_t spent_ = 0;
};

}  // namespace vek::rom
