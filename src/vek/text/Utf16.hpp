#pragma once
// Shown and typed text is UTF-16 (lengths count 16-bit code units); names and ROM keys are UTF-8.
// These convert at the edges. Malformed input becomes U+FFFD, never an error.
#include <utf8proc.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace vek {

// Calls put with each code point of the UTF-8 text, U+FFFD for each byte that starts no valid sequence
// (the next byte starts afresh): the one reading of UTF-8 that every conversion here shares.
template <class Put>
void eachCodePoint(std::string_view utf8, Put&& put) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    const auto size = static_cast<utf8proc_ssize_t>(utf8.size());
    utf8proc_ssize_t pos = 0;
    while (pos < size) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t n = utf8proc_iterate(bytes + pos, size - pos, &cp);
        if (n <= 0) {
            put(char32_t{0xFFFD});
            ++pos;
        } else {
            put(static_cast<char32_t>(cp));
            pos += n;
        }
    }
}

// The UTF-16 code units the text decodes to, counted without decoding it.
std::size_t utf16Length(std::string_view utf8);
// The decoded text, its buffer no larger than it needs: ROM text is kept for the whole run.
std::u16string utf8ToU16(std::string_view utf8);
std::string u16ToUtf8(std::u16string_view text);

// Simple one-to-one Unicode lower-casing per code point (covers Cyrillic, Ё included).
std::u16string toLower(std::u16string_view text);

}  // namespace vek
