#include "DecodedText.hpp"

#include <utf8proc.h>

#include "vek/rom/RomBudget.hpp"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Calls put with each code point in turn, U+FFFD for each byte that starts no valid sequence.
template <class Put>
void eachCodePoint(std::span<const std::uint8_t> utf8, Put put) {
    const auto size = static_cast<utf8proc_ssize_t>(utf8.size());
    utf8proc_ssize_t pos = 0;
    while (pos < size) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t n = utf8proc_iterate(utf8.data() + pos, size - pos, &cp);
        if (n <= 0) {
            put(kReplacement);
            ++pos;
        } else {
            put(static_cast<char32_t>(cp));
            pos += n;
        }
    }
}

}  // namespace

std::size_t DecodedText::units(std::span<const std::uint8_t> utf8) {
    std::size_t n = 0;
    eachCodePoint(utf8, [&n](char32_t cp) { n += cp >= 0x10000 ? 2 : 1; });
    return n;
}

std::u16string DecodedText::decode(std::span<const std::uint8_t> utf8) {
    // Sized by a first pass: a string made at its length allocates exactly that, where appending would
    // leave room to grow.
    std::u16string out(units(utf8), u'\0');
    std::size_t at = 0;
    eachCodePoint(utf8, [&](char32_t cp) {
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out[at++] = static_cast<char16_t>(0xD800 + (cp >> 10));
            out[at++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out[at++] = static_cast<char16_t>(cp);
        }
    });
    return out;
}

std::uint64_t DecodedText::heap(std::size_t units) {
    static const std::size_t shortRoom = std::u16string().capacity();
    if (units <= shortRoom) return 0;
    return vek::rom::RomBudget::heapBlock((std::uint64_t{units} + 1) * sizeof(char16_t));
}
