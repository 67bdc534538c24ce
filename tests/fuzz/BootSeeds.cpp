// Writes the boot fuzzer's seed corpus: edit scripts for the default ROM, one per file, each a single
// kind of edit (or none), so the fuzzer starts from every way of damaging a chunk.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/SeedFiles.hpp"

int main(int argc, char** argv) {
    const auto dir = support::seedDir(argc, argv);
    if (!dir) return 2;
    using Script = std::vector<std::uint8_t>;
    // One edit: count 1, then op, chunk, a, b (see BootFuzz.cpp).
    const auto one = [](int op, int chunk, int a, int b) {
        return Script{1, std::uint8_t(op), std::uint8_t(chunk), std::uint8_t(a), std::uint8_t(b)};
    };
    std::vector<Script> seeds = {
        {0},                           // the default ROM, played by the typist alone
        {0, 230, 240, 250, 225, 233},  // random keys first
        one(0, 1, 0, 0),               // drop the first tileset
        one(0, 6, 0, 0),               // drop a sprite
        one(1, 2, 100, 0),             // cut a payload
        one(2, 4, 7, 0),               // an unknown type
        one(2, 3, 1, 0),               // a font read as a tileset
        one(3, 8, 9, 1),               // two sprites of one name, one missing
        one(4, 0, 30, 0),              // the palette-first tileset moved last
        one(5, 0, 3, 0),               // a palette of 3 colours
        one(8, 2, 0, 3),               // one byte of a header flipped
    };
    Script words = one(6, 0, 0, 6);
    for (const char c : std::string("\xd0\xb0\n\n\xd0\xb1 ")) words.push_back(std::uint8_t(c));
    seeds.push_back(words);
    Script quotes = one(7, 0, 0, 3);
    for (const char c : std::string("  \n")) quotes.push_back(std::uint8_t(c));
    seeds.push_back(quotes);
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        if (!support::writeSeed(*dir, "boot" + std::to_string(i), seeds[i])) return 1;
    }
    std::printf("%zu boot seeds written to %s\n", seeds.size(), dir->c_str());
    return 0;
}
