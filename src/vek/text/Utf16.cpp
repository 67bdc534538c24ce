/*
 * Converts text between UTF-8 and UTF-16, and lowercases UTF-16. utf8ToU16 walks eachCodePoint
 * twice: once through utf16Length to size the output, then again to fill it. Both walks must
 * therefore see the same code points, and each code point from U+10000 up takes a surrogate pair.
 * u16ToUtf8 joins valid pairs, replaces lone surrogates with U+FFFD, and encodes the result with
 * appendUtf8.
 */
#include "vek/text/Utf16.hpp"

#include <utf8proc.h>

#include <cstdint>

namespace vek {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t cp) {
    // Encodes one code point in 1 to 4 bytes, chosen by its range. For example, U+00E9 gives 0xC3
    // 0xA9.
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}
}  // namespace

std::size_t utf16Length(std::string_view utf8) {
    std::size_t n = 0;
    eachCodePoint(utf8, [&n](char32_t cp) { n += cp >= 0x10000 ? 2 : 1; });
    return n;
}

std::u16string utf8ToU16(std::string_view utf8) {
    // Made at its length: a string grown or reserved to it may hold more.
    std::u16string out(utf16Length(utf8), u'\0');
    std::size_t at = 0;
    eachCodePoint(utf8, [&](char32_t cp) {
        if (cp >= 0x10000) {
            // For example, U+1F600 minus 0x10000 is 0xF600. Its top ten bits, 0x3D, give 0xD83D,
            // and its low ten bits, 0x200, give 0xDE00.
            cp -= 0x10000;
            out[at++] = static_cast<char16_t>(0xD800 + (cp >> 10));
            out[at++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out[at++] = static_cast<char16_t>(cp);
        }
    });
    return out;
}

std::string u16ToUtf8(std::u16string_view text) {
    std::string out;
    // One byte per unit is the least any unit needs; longer output grows the string.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A high surrogate counts only when a low one follows straight after it. The pair's value
        // is then rebuilt and both units are consumed.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;  // lone surrogate
        }
        appendUtf8(out, cp);
    }
    return out;
}

std::u16string toLower(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t unit : text) {
        // Surrogates pass through unchanged: every letter the game types is in the BMP.
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            out.push_back(unit);
            continue;
        }
        // A negative result, or one outside the BMP, keeps the original unit, so the output is
        // always as long as the input.
        const utf8proc_int32_t lower = utf8proc_tolower(unit);
        out.push_back(lower >= 0 && lower < 0x10000 ? static_cast<char16_t>(lower) : unit);
    }
    return out;
}

}  // namespace vek
