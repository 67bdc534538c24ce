#include "rompack/TextChecks.hpp"

#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

#include "rompack/PackError.hpp"
#include "vek/text/Utf16.hpp"

namespace rompack {

namespace {

bool isCapital(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'А' && c <= u'Я') || c == u'Ё'; }
bool isSmall(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'а' && c <= u'я') || c == u'ё'; }

std::string describe(char16_t c) {
    if (c == u'\r') return "a carriage return";
    if (c == u'\t') return "a tab";
    if (c == u' ') return "a space";
    if (c == 0xFEFF) return "a byte order mark";
    std::string s = "'" + vek::u16ToUtf8(std::u16string(1, c)) + "'";
    if (c < 0x20 || c == 0x7F) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
        s = buf;
    }
    return s;
}

struct Line {
    int number;
    std::string_view bytes;
};

std::vector<Line> splitLines(const vek::Bytes& text) {
    std::vector<Line> out;
    const std::string_view all(reinterpret_cast<const char*>(text.data()), text.size());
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
    // Round-trip through UTF-16: damaged UTF-8 comes back different.
    const std::u16string u = vek::utf8ToU16(bytes);
    if (vek::u16ToUtf8(u) != bytes) throw PackError(path, line, "not valid UTF-8");
    return u;
}

void checkGlyphs(const std::u16string& u, const std::u16string& font, const std::string& fontName,
                 const std::string& path, int line) {
    if (font.empty()) return;
    for (char16_t c : u)
        if (font.find(c) == std::u16string::npos)
            throw PackError(path, line, describe(c) + " has no glyph in font \"" + fontName + "\"");
}

// A full match clears the typed line at once, so a one-letter word is matched by the first letter of
// any other word that starts with it: the rest of what the player types then matches nothing.
constexpr std::size_t kShortestWord = 2;

void checkLength(const std::u16string& word, const std::string& path, int line) {
    if (word.size() < kShortestWord)
        throw PackError(path, line, "'" + vek::u16ToUtf8(word) + "' is one letter: words have two at least");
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
    for (const std::u16string& shorter : words)
        for (const std::u16string& longer : words)
            if (longer.size() > shorter.size() && longer.starts_with(shorter))
                throw PackError(path, line,
                                "'" + vek::u16ToUtf8(shorter) + "' starts '" + vek::u16ToUtf8(longer) +
                                    "' of the same saying: typing it would clear the line");
}

}  // namespace

void checkWordList(const vek::Bytes& text, const std::string& path, const std::u16string& font,
                   const std::string& fontName) {
    for (const Line& l : splitLines(text)) {
        if (l.bytes.empty()) throw PackError(path, l.number, "empty line (a final line end counts as one)");
        const std::u16string u = decode(l.bytes, path, l.number);
        for (char16_t c : u) {
            if (isCapital(c)) throw PackError(path, l.number, "capital " + describe(c) + ": words are lower case");
            if (!isSmall(c)) throw PackError(path, l.number, describe(c) + " is not a letter");
        }
        checkLength(u, path, l.number);
        checkGlyphs(u, font, fontName, path, l.number);
    }
}

void checkQuotes(const vek::Bytes& text, const std::string& path, const std::u16string& font,
                 const std::string& fontName) {
    for (const Line& l : splitLines(text)) {
        if (l.bytes.empty()) throw PackError(path, l.number, "empty line (a final line end counts as one)");
        if (l.bytes.find('\r') != std::string_view::npos)
            throw PackError(path, l.number, "a carriage return: line ends are LF only");
        if (l.bytes.front() == ' ') throw PackError(path, l.number, "a leading space");
        if (l.bytes.back() == ' ') throw PackError(path, l.number, "a trailing space");
        if (l.bytes.find("  ") != std::string_view::npos) throw PackError(path, l.number, "a double space");
        const std::u16string u = decode(l.bytes, path, l.number);
        for (char16_t c : u)
            if (c != u' ' && !isCapital(c) && !isSmall(c))
                throw PackError(path, l.number, describe(c) + " is not a letter");
        checkQuoteWords(u, path, l.number);
        checkGlyphs(u, font, fontName, path, l.number);
    }
}

}  // namespace rompack
