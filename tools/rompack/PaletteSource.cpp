/*
 * Parses a palette file into colours, one line each: an index, a one-character name, and six hex
 * digits. `byChar_` records each character's index so a repeat is refused, `charOf` keeps the
 * characters in index order, and `rgb` keeps the colours.
 */
#include "rompack/PaletteSource.hpp"

#include "plat/Printable.hpp"
#include "rompack/LineWalker.hpp"
#include "rompack/PackError.hpp"
#include "rompack/SourceText.hpp"

namespace rompack {

PaletteSource PaletteSource::parse(const std::string& path, std::string_view text) {
    PaletteSource p;
    p.path = path;
    // -1 marks a character that names no index yet, which the duplicate check below relies on.
    p.byChar_.fill(-1);
    LineWalker lines(path, text);
    for (SourceLine line; lines.next(line);) {
        const auto w = words(line.text);
        if (w.size() < 3) throw PackError(path, line.number, "expected INDEX CHAR RRGGBB");
        const long long index = toInteger(w[0], path, line.number, "the index");
        // Indexes must count up from 0 with no gaps, so each one equals the number read so far: a
        // fourth line must say 3.
        if (index != static_cast<long long>(p.rgb.size()))
            throw PackError(path, line.number,
                            "index " + std::string(w[0]) + " out of order: expected " + std::to_string(p.rgb.size()));
        // After the order check, index 255 would be a 256th colour.
        if (index > 254) throw PackError(path, line.number, "more than 255 colours");
        if (w[1].size() != 1) throw PackError(path, line.number, "the char must be a single ASCII char");
        const char c = w[1][0];
        // Space, control bytes and bytes past '~' are refused.
        if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) > 126)
            throw PackError(path, line.number, "the char must be a single ASCII char");
        if (p.byChar_[static_cast<unsigned char>(c)] >= 0)
            throw PackError(path, line.number,
                            "char '" + plat::printable(std::string(1, c)) + "' already names index " +
                                std::to_string(p.byChar_[static_cast<unsigned char>(c)]));
        const std::string hex(w[2]);
        if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            throw PackError(path, line.number, "the colour must be six hex digits RRGGBB");
        p.byChar_[static_cast<unsigned char>(c)] = static_cast<int>(index);
        p.charOf.push_back(c);
        // "ff8000" becomes 0xFF8000, red in the high byte.
        p.rgb.push_back(static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16)));
    }
    if (p.rgb.empty()) throw PackError(path, "no colours");
    return p;
}

}  // namespace rompack
