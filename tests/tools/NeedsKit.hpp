#pragma once
// The least that the game starts a game on, for tests that pack small ROMs of their own: every required
// asset of RomNeeds, and a word list, in one-pixel sprites and one-word texts, written into a folder
// "needs/" of the test's. Sprites and tiles are ink 'k', which every test palette names.
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "RomNeeds.hpp"
#include "support/FreshDir.hpp"

namespace needs_kit {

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
    const auto add = [&](const char* kind, const char* name, const std::string& line) {
        if (!listed.count({kind, name}) && !without.count(name)) more += line;
    };
    for (const RomNeeds::Asset& asset : RomNeeds::kAll) {
        if (!asset.required) continue;
        if (asset.kind == RomNeeds::Kind::Sprite) {
            sprites += std::string("sprite ") + asset.name + " 1 1\nframe 100\nk\n";
            add("sprite", asset.name, std::string("sprite ") + asset.name + " needs/sprites.txt\n");
        } else if (asset.kind == RomNeeds::Kind::Tileset) {
            add("tileset", asset.name, std::string("tileset ") + asset.name + " needs/tiles.txt\n");
        } else if (asset.kind == RomNeeds::Kind::Data) {
            add("data", asset.name, std::string("data ") + asset.name + " needs/quote.txt\n");
        }
    }
    add("data", RomNeeds::kWords.name, std::string("data ") + RomNeeds::kWords.name + " needs/word.txt\n");
    dir.write("needs/sprites.txt", sprites);
    dir.write("needs/tiles.txt", "size 1\ntile 0\nk\n");
    dir.write("needs/quote.txt", "аб вг");
    dir.write("needs/word.txt", "аб\n");
    return manifest + (manifest.empty() || manifest.back() == '\n' ? "" : "\n") + more;
}

}  // namespace needs_kit
