#pragma once
// The two text files the game types from. Both are cut into lines by the game's own rules (WordProvider's
// and QuoteBook's) and taken as they are, so anything that cannot be typed would block the game: these
// checks refuse it at the line.
#include <string>

#include "vek/tools/ByteReader.hpp"

namespace rompack {

// One lower-case word of two letters or more a line: no empty line, no capital, nothing but letters.
// The last line may end with a line end, as the game reads no word after it.
// `font` non-empty: every character must have a glyph in it (`fontName` for the message).
void checkWordList(const vek::Bytes& text, const std::string& path, const std::u16string& font,
                   const std::string& fontName);
// One saying a line, words of letters split by single spaces: no empty line (nor a final line end), no CR, no leading,
// trailing or double space, nothing but letters and spaces. Every word has two letters or more, and
// none starts a longer word of the same saying (compared lower-cased, as the game types them).
void checkQuotes(const vek::Bytes& text, const std::string& path, const std::u16string& font,
                 const std::string& fontName);

}  // namespace rompack
