#include "rompack/TextChecks.hpp"

#include <utf8proc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "QuoteBook.hpp"
#include "TextLines.hpp"
#include "WordProvider.hpp"
#include "plat/Printable.hpp"
#include "rompack/PackError.hpp"
#include "rompack/SourceText.hpp"
#include "vek/text/Utf16.hpp"

namespace rompack {

namespace {

bool isCapital(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'А' && c <= U'Я') || c == U'Ё'; }
bool isSmall(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'а' && c <= U'я') || c == U'ё'; }

// A whole code point, so a letter outside the basic plane is named as itself, not as two halves.
std::string describe(char32_t c) {
    if (c == U'\r') return "a carriage return";
    if (c == U'\t') return "a tab";
    if (c == U' ') return "a space";
    if (c == 0xFEFF) return "a byte order mark";
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
        char buf[12];
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
        return buf;
    }
    utf8proc_uint8_t utf8[4];
    const auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), utf8);
    return "'" + plat::printable(std::string_view(reinterpret_cast<const char*>(utf8), static_cast<std::size_t>(n))) +
           "'";
}

// Calls f with each code point of valid UTF-16 (a decoded line has no lone surrogate).
template <class F>
void forEachCodePoint(const std::u16string& u, F&& f) {
    for (std::size_t i = 0; i < u.size(); ++i) {
        char32_t c = u[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size()) c = 0x10000 + ((c - 0xD800) << 10) + (u[++i] - 0xDC00);
        f(c);
    }
}

std::u16string decode(std::string_view bytes, const std::string& path, int line) {
    if (!isUtf8(bytes)) throw PackError(path, line, "not valid UTF-8");
    return vek::utf8ToU16(bytes);
}

// The characters of a font, looked up in constant time: a long text is checked in one pass.
class GlyphSet {
public:
    explicit GlyphSet(const std::u16string& font) : has_(font.empty() ? 0 : 0x10000, false) {
        for (char16_t c : font) has_[c] = true;
    }
    bool empty() const { return has_.empty(); }
    bool has(char32_t c) const { return c < has_.size() && has_[c]; }

private:
    std::vector<bool> has_;
};

void checkGlyphs(const std::u16string& u, const GlyphSet& font, const std::string& fontName, const std::string& path,
                 int line) {
    if (font.empty()) return;
    forEachCodePoint(u, [&](char32_t c) {
        if (!font.has(c))
            throw PackError(path, line, describe(c) + " has no glyph in font \"" + plat::printable(fontName) + "\"");
    });
}

// A full match clears the typed line at once, so a one-letter word is matched by the first letter of
// any other word that starts with it: the rest of what the player types then matches nothing.
constexpr std::size_t kShortestWord = 2;

void checkLength(std::u16string_view word, const std::string& path, int line) {
    if (word.size() < kShortestWord)
        throw PackError(path, line,
                        "'" + plat::printable(vek::u16ToUtf8(word)) + "' is one letter: words have two at least");
}

// A word of a saying: where it starts in the lower-cased saying, and its length. Its start is also its
// place: a word that starts earlier comes earlier.
struct WordAt {
    std::uint32_t start;
    std::uint32_t length;
};

// The pair the message names: of all the words that start a longer one, the first in the saying, and
// of the longer words it starts, the first. The words are sorted, so every word that starts with w
// stands in one run right after w: finding the pair takes a sort and a pass, whatever the words.
struct PrefixPair {
    std::size_t shorter = SIZE_MAX;  // index into the sorted words
    std::size_t longer = SIZE_MAX;
};

PrefixPair firstPrefixPair(std::u16string_view lower, std::vector<WordAt>& words) {
    const auto text = [&](const WordAt& w) { return lower.substr(w.start, w.length); };
    std::sort(words.begin(), words.end(), [&](const WordAt& a, const WordAt& b) {
        const int order = text(a).compare(text(b));
        return order != 0 ? order < 0 : a.start < b.start;
    });
    // One of each word, at its first place: a word said twice does not start itself.
    words.erase(
        std::unique(words.begin(), words.end(), [&](const WordAt& a, const WordAt& b) { return text(a) == text(b); }),
        words.end());
    PrefixPair best;
    for (std::size_t k = 0; k + 1 < words.size(); ++k)
        if (text(words[k + 1]).starts_with(text(words[k])) &&
            (best.shorter == SIZE_MAX || words[k].start < words[best.shorter].start))
            best.shorter = k;
    if (best.shorter == SIZE_MAX) return best;
    const std::u16string_view shorter = text(words[best.shorter]);
    for (std::size_t k = best.shorter + 1; k < words.size() && text(words[k]).starts_with(shorter); ++k)
        if (best.longer == SIZE_MAX || words[k].start < words[best.longer].start) best.longer = k;
    return best;
}

// The game cuts a saying at each space and lower-cases every word; the words stand on screen
// together, so one that starts another (and is not the same word) clears the line half-way.
void checkQuoteWords(const std::u16string& quote, const std::string& path, int line) {
    // Lower-casing maps each unit to one unit and keeps the spaces, so the words of the lower-cased
    // saying are the lower-cased words.
    const std::u16string lower = vek::toLower(quote);
    std::vector<WordAt> words;
    for (std::size_t start = 0;;) {
        const std::size_t space = lower.find(u' ', start);
        const std::size_t end = space == std::u16string::npos ? lower.size() : space;
        words.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)});
        if (space == std::u16string::npos) break;
        start = space + 1;
    }
    for (const WordAt& w : words) checkLength(lower.substr(w.start, w.length), path, line);
    if (const PrefixPair p = firstPrefixPair(lower, words); p.shorter != SIZE_MAX) {
        const auto said = [&](std::size_t k) {
            return plat::printable(vek::u16ToUtf8(std::u16string_view(lower).substr(words[k].start, words[k].length)));
        };
        throw PackError(path, line,
                        "'" + said(p.shorter) + "' starts '" + said(p.longer) +
                            "' of the same saying: typing it would clear the line");
    }
}

}  // namespace

void checkWordList(const vek::Bytes& text, const std::string& path, const std::u16string& font,
                   const std::string& fontName) {
    const GlyphSet glyphs(font);
    // An empty list reads as no word at all; to its author it is an empty line.
    if (text.empty()) throw PackError(path, 1, "empty line");
    // Cut as the game cuts it: it reads no word after a final line end, so one is allowed, and any other
    // empty line is a word. A "\r" the game drops is still refused: line ends are LF only.
    TextLines::each(text, WordProvider::kLines, [&](const TextLines::Line& line) {
        const int number = line.number;
        const std::string_view bytes = line.raw();
        if (bytes.empty()) throw PackError(path, number, "empty line");
        const std::u16string u = decode(bytes, path, number);
        forEachCodePoint(u, [&](char32_t c) {
            if (isCapital(c)) throw PackError(path, number, "capital " + describe(c) + ": words are lower case");
            if (!isSmall(c)) throw PackError(path, number, describe(c) + " is not a letter");
        });
        checkLength(u, path, number);
        checkGlyphs(u, glyphs, fontName, path, number);
    });
}

void checkQuotes(const vek::Bytes& text, const std::string& path, const std::u16string& font,
                 const std::string& fontName) {
    const GlyphSet glyphs(font);
    // Cut as the game cuts its quotes: a final line end opens one more, empty, quote.
    TextLines::each(text, QuoteBook::kLines, [&](const TextLines::Line& line) {
        const int number = line.number;
        const std::string_view bytes = line.text;
        if (bytes.empty()) throw PackError(path, number, "empty line (a final line end counts as one)");
        if (bytes.find('\r') != std::string_view::npos)
            throw PackError(path, number, "a carriage return: line ends are LF only");
        if (bytes.front() == ' ') throw PackError(path, number, "a leading space");
        if (bytes.back() == ' ') throw PackError(path, number, "a trailing space");
        if (bytes.find("  ") != std::string_view::npos) throw PackError(path, number, "a double space");
        const std::u16string u = decode(bytes, path, number);
        forEachCodePoint(u, [&](char32_t c) {
            if (c != U' ' && !isCapital(c) && !isSmall(c))
                throw PackError(path, number, describe(c) + " is not a letter");
        });
        checkQuoteWords(u, path, number);
        checkGlyphs(u, glyphs, fontName, path, number);
    });
}

}  // namespace rompack
