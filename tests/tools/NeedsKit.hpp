#pragma once
// The least that the game can be played on, for tests that pack small ROMs of their own, written into a
// folder "needs/" of the test's: what the game asks of a ROM, listed here by the test's own reading of
// the game, not taken from RomNeeds, so that a need the table loses fails a test. One-pixel sprites, a
// dungeon of 40 tiles of 16 x 16, a game font of blank glyphs for every character the game writes, and
// one-word texts. Sprites and tiles are ink 'k', which every test palette names, and glyphs '.'.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameStart.hpp"
#include "rompack/Packer.hpp"
#include "support/FreshDir.hpp"
#include "vek/rom/Rom.hpp"

namespace needs_kit {

// A manifest line of the kit: its kind and name, what it is written from.
struct Need {
    const char* kind;
    const char* name;
    const char* file;
};

// Every asset a game cannot be played without, as the game asks for them.
inline const std::vector<Need>& needs() {
    static const std::vector<Need> all = {
        {"tileset", "font:russian", "needs/glyphs.txt"},  {"font", "russian", "needs/glyphs.txt"},
        {"data", "russian.txt", "needs/word.txt"},        {"data", "quotes.txt", "needs/quote.txt"},
        {"sprite", "logo", "needs/sprites.txt"},          {"sprite", "knight_side", "needs/sprites.txt"},
        {"sprite", "knight_back", "needs/sprites.txt"},   {"sprite", "knight_front", "needs/sprites.txt"},
        {"tileset", "dungeon", "needs/dungeon.txt"},      {"sprite", "skeleton_side", "needs/sprites.txt"},
        {"sprite", "skeleton_back", "needs/sprites.txt"}, {"sprite", "skeleton_front", "needs/sprites.txt"},
        {"sprite", "mega_skelet", "needs/sprites.txt"},   {"sprite", "items_coin", "needs/sprites.txt"},
        {"sprite", "items_key", "needs/sprites.txt"},
    };
    return all;
}

// A glyph file of blank glyphs: printable ASCII, and Cyrillic with Ё and ё.
inline std::string blankGlyphs() {
    std::string text = "size 8\n";
    const auto glyph = [&](unsigned c) {
        char head[24];
        std::snprintf(head, sizeof head, "glyph U+%04X\n", c);
        text += head;
        for (int row = 0; row < 8; ++row) text += "........\n";
    };
    for (unsigned c = 0x20; c < 0x7F; ++c) glyph(c);
    for (unsigned c = 0x410; c <= 0x44F; ++c) glyph(c);
    glyph(0x401);
    glyph(0x451);
    return text;
}

// The manifest with lines for what it lacks of the kit, after its own (its palette first); the assets
// named in `without` are left out.
inline std::string withNeeds(const support::FreshDir& dir, const std::string& manifest,
                             const std::set<std::string>& without = {}) {
    std::set<std::pair<std::string, std::string>> listed;
    std::istringstream lines(manifest);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind, name;
        if (words >> kind >> name) listed.insert({kind, name});
    }
    std::string sprites, more;
    for (const Need& need : needs()) {
        if (std::string(need.kind) == "sprite") sprites += std::string("sprite ") + need.name + " 1 1\nframe 100\nk\n";
        if (!listed.count({need.kind, need.name}) && !without.count(need.name))
            more += std::string(need.kind) + " " + need.name + " " + need.file + "\n";
    }
    std::string dungeon = "size 16\ntile 0\n";
    for (int row = 0; row < 16; ++row) dungeon += std::string(16, 'k') + "\n";
    dungeon += "tile 1..39 = 0\n";
    dir.write("needs/sprites.txt", sprites);
    dir.write("needs/dungeon.txt", dungeon);
    dir.write("needs/glyphs.txt", blankGlyphs());
    dir.write("needs/quote.txt", "аб вг");
    dir.write("needs/word.txt", "аб\n");
    return manifest + (manifest.empty() || manifest.back() == '\n' ? "" : "\n") + more;
}

// The ROM a pack wrote to `file`, read back as the game reads it.
inline std::shared_ptr<vek::rom::Rom> readBack(const std::string& file) { return GameStart::readFile(file).rom; }

// The manifest packed as the tool packs it, into `out`, and read back; PackError for a refusal.
inline std::shared_ptr<vek::rom::Rom> packed(const std::string& manifest, const std::string& out,
                                             std::uint64_t budget = GameStart::kBudgetBytes) {
    rompack::Packer(manifest, budget).pack(out);
    return readBack(out);
}

}  // namespace needs_kit
