#include "rompack/TextChecks.hpp"

#include <utf8proc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <unordered_map>
#include <vector>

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
    return "'" + shown(std::string_view(reinterpret_cast<const char*>(utf8), static_cast<std::size_t>(n))) + "'";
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

struct Line {
    int number;
    std::string_view bytes;
};

// `finalLineEnd`: a line end at the very end closes the last line rather than opening an empty one.
std::vector<Line> splitLines(const vek::Bytes& text, bool finalLineEnd) {
    std::vector<Line> out;
    std::string_view all(reinterpret_cast<const char*>(text.data()), text.size());
    if (finalLineEnd && !all.empty() && all.back() == '\n') all.remove_suffix(1);
    std::size_t start = 0;
    int number = 1;
    while (true) {
        const std::size_t lf = all.find('\n', start);
        out.push_back({number++, all.substr(start, lf == std::string_view::npos ? all.npos : lf - start)});
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    return out;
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
            throw PackError(path, line, describe(c) + " has no glyph in font \"" + shown(fontName) + "\"");
    });
}

// A full match clears the typed line at once, so a one-letter word is matched by the first letter of
// any other word that starts with it: the rest of what the player types then matches nothing.
constexpr std::size_t kShortestWord = 2;

void checkLength(const std::u16string& word, const std::string& path, int line) {
    if (word.size() < kShortestWord)
        throw PackError(path, line, "'" + shown(vek::u16ToUtf8(word)) + "' is one letter: words have two at least");
}

// A polynomial hash modulo 2^61 - 1, extended one unit at a time: the hashes of all a word's prefixes
// cost its length, not its length squared.
class PrefixHash {
public:
    void add(char16_t unit) {
        const unsigned __int128 product = static_cast<unsigned __int128>(value_) * kBase + unit + 1;
        value_ = reduce(product);
    }
    std::uint64_t value() const { return value_; }

private:
    static constexpr std::uint64_t kModulus = (std::uint64_t{1} << 61) - 1;
    static constexpr std::uint64_t kBase = 1'000'003;
    static std::uint64_t reduce(unsigned __int128 v) {
        std::uint64_t r = static_cast<std::uint64_t>(v & kModulus) + static_cast<std::uint64_t>(v >> 61);
        while (r >= kModulus) r -= kModulus;
        return r;
    }
    std::uint64_t value_ = 0;
};

// A word's key in the table of words: its hash and its length.
std::uint64_t wordKey(std::uint64_t hash, std::size_t length) {
    return hash ^ (std::uint64_t{length} * 0x9E3779B97F4A7C15u);
}

// The pair the message names: of all the words that start a longer one, the first in the saying, and
// of the longer words it starts, the first. Every word is hashed once, and each of its prefixes whose
// length some word has is looked up, so the check is linear in the saying's length.
struct PrefixPair {
    std::size_t shorter = SIZE_MAX;
    std::size_t longer = SIZE_MAX;
};

PrefixPair firstPrefixPair(const std::vector<std::u16string>& words) {
    // The first place of each distinct word, and the lengths that occur.
    std::unordered_multimap<std::uint64_t, std::size_t> table;  // key -> the word's first place
    table.reserve(words.size());
    std::vector<std::size_t> distinct;
    std::vector<bool> lengthOccurs;
    for (std::size_t i = 0; i < words.size(); ++i) {
        PrefixHash h;
        for (char16_t c : words[i]) h.add(c);
        const std::uint64_t key = wordKey(h.value(), words[i].size());
        const auto [from, to] = table.equal_range(key);
        if (std::any_of(from, to, [&](const auto& e) { return words[e.second] == words[i]; })) continue;
        table.emplace(key, i);
        distinct.push_back(i);
        if (lengthOccurs.size() <= words[i].size()) lengthOccurs.resize(words[i].size() + 1, false);
        lengthOccurs[words[i].size()] = true;
    }
    PrefixPair best;
    for (std::size_t j : distinct) {
        const std::u16string& longer = words[j];
        PrefixHash h;
        for (std::size_t k = 0; k + 1 < longer.size(); ++k) {
            h.add(longer[k]);
            if (!lengthOccurs[k + 1]) continue;
            const auto [from, to] = table.equal_range(wordKey(h.value(), k + 1));
            for (auto e = from; e != to; ++e) {
                const std::size_t i = e->second;
                // Only a pair that would be named is compared: the words are taken in order, so the
                // first longer word of a shorter one is always found first.
                if (i > best.shorter || (i == best.shorter && j >= best.longer)) continue;
                if (words[i].size() == k + 1 && longer.compare(0, k + 1, words[i]) == 0) best = {i, j};
            }
        }
    }
    return best;
}

// The game cuts a saying at each space and lower-cases every word; the words stand on screen
// together, so one that starts another (and is not the same word) clears the line half-way.
void checkQuoteWords(const std::u16string& quote, const std::string& path, int line) {
    std::vector<std::u16string> words;
    for (std::size_t start = 0;;) {
        const std::size_t space = quote.find(u' ', start);
        words.push_back(vek::toLower(quote.substr(start, space == std::u16string::npos ? space : space - start)));
        if (space == std::u16string::npos) break;
        start = space + 1;
    }
    for (const std::u16string& w : words) checkLength(w, path, line);
    if (const PrefixPair p = firstPrefixPair(words); p.shorter != SIZE_MAX)
        throw PackError(path, line,
                        "'" + shown(vek::u16ToUtf8(words[p.shorter])) + "' starts '" +
                            shown(vek::u16ToUtf8(words[p.longer])) +
                            "' of the same saying: typing it would clear the line");
}

}  // namespace

void checkWordList(const vek::Bytes& text, const std::string& path, const std::u16string& font,
                   const std::string& fontName) {
    const GlyphSet glyphs(font);
    // The game reads no word after a final line end, so one is allowed; any other empty line is a word.
    for (const Line& l : splitLines(text, true)) {
        if (l.bytes.empty()) throw PackError(path, l.number, "empty line");
        const std::u16string u = decode(l.bytes, path, l.number);
        forEachCodePoint(u, [&](char32_t c) {
            if (isCapital(c)) throw PackError(path, l.number, "capital " + describe(c) + ": words are lower case");
            if (!isSmall(c)) throw PackError(path, l.number, describe(c) + " is not a letter");
        });
        checkLength(u, path, l.number);
        checkGlyphs(u, glyphs, fontName, path, l.number);
    }
}

void checkQuotes(const vek::Bytes& text, const std::string& path, const std::u16string& font,
                 const std::string& fontName) {
    const GlyphSet glyphs(font);
    for (const Line& l : splitLines(text, false)) {
        if (l.bytes.empty()) throw PackError(path, l.number, "empty line (a final line end counts as one)");
        if (l.bytes.find('\r') != std::string_view::npos)
            throw PackError(path, l.number, "a carriage return: line ends are LF only");
        if (l.bytes.front() == ' ') throw PackError(path, l.number, "a leading space");
        if (l.bytes.back() == ' ') throw PackError(path, l.number, "a trailing space");
        if (l.bytes.find("  ") != std::string_view::npos) throw PackError(path, l.number, "a double space");
        const std::u16string u = decode(l.bytes, path, l.number);
        forEachCodePoint(u, [&](char32_t c) {
            if (c != U' ' && !isCapital(c) && !isSmall(c))
                throw PackError(path, l.number, describe(c) + " is not a letter");
        });
        checkQuoteWords(u, path, l.number);
        checkGlyphs(u, glyphs, fontName, path, l.number);
    }
}

}  // namespace rompack
