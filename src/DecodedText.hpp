#pragma once
// UTF-8 from the ROM decoded into UTF-16 strings that hold no spare room, and what such a string
// keeps on the heap, reckoned from the bytes without decoding them. The decoding is vek::utf8ToU16's:
// a bad byte becomes U+FFFD and the next byte starts afresh.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class DecodedText {
public:
    // UTF-16 code units of the decoded text.
    static std::size_t units(std::span<const std::uint8_t> utf8);
    // The decoded text, its buffer exactly its length.
    static std::u16string decode(std::span<const std::uint8_t> utf8);
    // The heap block a string of that many units holds beyond its own object: none within its
    // short-string room.
    static std::uint64_t heap(std::size_t units);
};
