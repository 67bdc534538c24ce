/*
 * Escapes text one UTF-8 sequence at a time: sequenceLength validates and decodes the sequence at
 * the cursor, and escape copies it, writes its bytes as \xNN, or doubles a backslash. A byte that
 * starts no valid sequence is escaped alone and the cursor moves on by one. printable and
 * printableMessage differ only in whether line breaks and backslashes pass through unchanged.
 */
#include "plat/Printable.hpp"

#include <cstddef>
#include <cstdint>

namespace plat {

namespace {

// The length of the valid UTF-8 sequence at i, or 0: no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t sequenceLength(std::string_view s, std::size_t i, char32_t& cp) {
    const auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t b = at(i);
    std::size_t n = 0;
    if (b < 0x80) {
        cp = b;
        return 1;
    }
    // 0xC0 and 0xC1 are excluded because every two-byte form starting with them decodes below
    // 0x80, an overlong form.
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        cp = b & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (at(i + k) & 0x3F);
    }
    // Example: E0 80 80 decodes to 0 with n == 3, below 0x800, so it is rejected as overlong.
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    return n;
}

void hex(std::string& out, std::uint8_t b) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
}

std::string escape(std::string_view s, bool forMessage) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t cp = 0;
        const std::size_t n = sequenceLength(s, i, cp);
        // C1 controls count even as valid two-byte UTF-8: U+0085, bytes C2 85, becomes \xc2\x85.
        const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
        if (n == 0) {
            hex(out, static_cast<std::uint8_t>(s[i]));
            ++i;
            continue;
        }
        if (forMessage && cp == '\n') {
            out += '\n';
        } else if (control) {
            for (std::size_t k = 0; k < n; ++k) hex(out, static_cast<std::uint8_t>(s[i + k]));
        } else if (cp == '\\' && !forMessage) {
            out += "\\\\";
        } else {
            out.append(s.substr(i, n));
        }
        i += n;
    }
    return out;
}

}  // namespace

std::string printable(std::string_view bytes) { return escape(bytes, false); }

std::string printableMessage(std::string_view text) { return escape(text, true); }

}  // namespace plat
