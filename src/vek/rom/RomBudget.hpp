#pragma once
// The memory that the objects built from one ROM may take. A small image can declare millions of
// tiles, cells, frames or chunks, each an object far larger than its bytes, so every chunk is reckoned
// from its payload's counts before its payload is copied or anything is built from it, and what is
// freed again (a chunk once decoded, an asset a later chunk replaces) is given back.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vek::rom {

class RomBudget {
public:
    // Far above what the default ROM needs (a few MB).
    static constexpr std::uint64_t kDefaultBytes = std::uint64_t{1} << 30;

    explicit RomBudget(std::uint64_t bytes = kDefaultBytes) : bytes_(bytes) {}

    // Adds what the chunk's objects will take and the chunk object itself, which holds a copy of the
    // payload while it lives. Throws vek::Error naming the chunk, adding nothing, when the sum passes
    // the budget.
    void charge(int chunkType, std::string_view name, std::span<const std::uint8_t> payload);
    // Adds bytes taken for the chunk of that kind and name; the error names it as above.
    void chargeChunk(int chunkType, std::string_view name, std::uint64_t bytes);
    // Adds what a user of the ROM builds from it (the game's word list, say), before it is built.
    // `what` names it in the error: "data \"russian.txt\" as words".
    void charge(std::string_view what, std::uint64_t bytes);
    // Takes back a charge whose objects are freed; never below nothing.
    void giveBack(std::uint64_t bytes);
    std::uint64_t spent() const { return spent_; }
    // The most that was ever spent at once: what the heap may have held at its peak.
    std::uint64_t peak() const { return peak_; }
    std::uint64_t limit() const { return bytes_; }

    // One heap block of n bytes as the allocator hands it out, its header and rounding included; 0 for 0.
    static std::uint64_t heapBlock(std::uint64_t n);
    // The heap block a std::u16string of that many units holds beyond its own object: none within its
    // short-string room.
    static std::uint64_t textHeap(std::size_t units);

    // What decoding the payload builds and keeps, in bytes, the heap's own overhead included (the
    // platform's 16-bit copy of a sound too). Counts the payload cannot hold are left out: the decoder
    // refuses them before it builds anything. Saturates rather than wrapping.
    static std::uint64_t footprint(int chunkType, std::span<const std::uint8_t> payload);
    // What a chunk object holds while it lives: itself, a long name, and the payload copy (save for a data
    // chunk, whose payload is the asset that footprint reckons).
    static std::uint64_t chunkObject(int chunkType, std::size_t nameLength, std::size_t payloadLength);
    // The ROM's own record of one new name in one of its tables: the table's slot, the index node, the
    // name twice when it is too long to sit inside its string.
    static std::uint64_t entry(int chunkType, std::size_t nameLength);
    // The palette of n colours.
    static std::uint64_t palette(std::size_t colours);

private:
    std::uint64_t bytes_;
    std::uint64_t spent_ = 0;
    std::uint64_t peak_ = 0;
};

}  // namespace vek::rom
