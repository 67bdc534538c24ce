#include "RomNeeds.hpp"

#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "GameTexts.hpp"
#include "WordProvider.hpp"
#include "plat/Printable.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/text/Font.hpp"
#include "vek/text/Utf16.hpp"
#include "vek/tiles/Tileset.hpp"
#include "vek/tools/NumberText.hpp"

namespace {

const char* kindName(RomNeeds::Kind kind) {
    switch (kind) {
        case RomNeeds::Kind::Sprite: return "sprite";
        case RomNeeds::Kind::Tileset: return "tileset";
        case RomNeeds::Kind::Font: return "font";
        case RomNeeds::Kind::Data: return "data";
        case RomNeeds::Kind::Sound: return "sound";
    }
    return "asset";
}

// The entry, or null; one the game refuses a ROM without is refused.
template <class T>
T lookUp(const vek::rom::RomMap<T>& table, const RomNeeds::Asset& asset) {
    if (const T* found = table.find(asset.name); found && *found) return *found;
    if (asset.without == RomNeeds::Without::Refuses) throw RomNeeds::Refusal(asset, RomNeeds::missing(asset));
    return T{};
}

std::string quoted(std::u16string_view text) {
    // Appended, not `"\"" + text`: GCC 12 warns (-Wrestrict) on that insert at the front.
    std::string said(1, '"');
    said += plat::printable(vek::u16ToUtf8(text));
    said += '"';
    return said;
}

// A code unit as the font looks it up: itself, or its number when it is half a pair or a control.
std::string unit(char16_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0xD800 && c <= 0xDFFF)) {
        char buf[12];
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
        return buf;
    }
    return "'" + plat::printable(vek::u16ToUtf8(std::u16string_view(&c, 1))) + "'";
}

// The font's glyphs by code unit, looked up in constant time: a list of millions of words is one pass.
class Glyphs {
public:
    explicit Glyphs(const vek::text::Font& font) : has_(0x10000, false) {
        for (char16_t c : font.characters)
            if (font.getTile(c)) has_[c] = true;
    }
    // The first unit of the text with no glyph, or none; `skip` is not drawn.
    std::optional<char16_t> lacking(std::u16string_view text, std::optional<char16_t> skip = std::nullopt) const {
        for (char16_t c : text)
            if (!has_[c] && c != skip) return c;
        return std::nullopt;
    }

private:
    std::vector<bool> has_;
};

}  // namespace

std::string RomNeeds::missing(const Asset& asset) {
    return std::string("No ") + kindName(asset.kind) + " \"" + asset.name + "\" in the ROM";
}

bool RomNeeds::holds(const vek::rom::Rom& rom, const Asset& asset) {
    const auto has = [&](const auto& table) {
        const auto* found = table.find(asset.name);
        return found && *found;
    };
    switch (asset.kind) {
        case Kind::Sprite: return has(rom.sprites);
        case Kind::Tileset: return has(rom.tilesets);
        case Kind::Font: return has(rom.fonts);
        case Kind::Data: return rom.data.exists(asset.name);
        case Kind::Sound: return has(rom.audio);
    }
    return false;
}

std::shared_ptr<vek::display::Sprite> RomNeeds::sprite(const vek::rom::Rom& rom, const Asset& asset) {
    return lookUp(rom.sprites, asset);
}

std::shared_ptr<vek::tiles::Tileset> RomNeeds::tileset(const vek::rom::Rom& rom, const Asset& asset) {
    return lookUp(rom.tilesets, asset);
}

std::shared_ptr<vek::text::Font> RomNeeds::font(const vek::rom::Rom& rom, const Asset& asset) {
    return lookUp(rom.fonts, asset);
}

const vek::Bytes* RomNeeds::data(const vek::rom::Rom& rom, const Asset& asset) {
    if (const vek::Bytes* found = rom.data.find(asset.name)) return found;
    if (asset.without == Without::Refuses) throw Refusal(asset, missing(asset));
    return nullptr;
}

void RomNeeds::check(const vek::rom::Rom& rom, const std::function<void(const Asset&)>& lacks) {
    for (const Asset& asset : kAll) {
        if (holds(rom, asset)) continue;
        if (asset.required()) throw Refusal(asset, missing(asset));
        lacks(asset);
    }
    const vek::tiles::Tileset& dungeon = *tileset(rom, kDungeon);
    const std::string name = std::string("The tileset \"") + kDungeon.name + "\"";
    // A map of other tiles is drawn at their size, the player and the enemies off it.
    if (dungeon.tileSize != kDungeonTileSize)
        throw Refusal(kDungeon, name + " has tiles of " + std::to_string(dungeon.tileSize) +
                                    " px a side, and the rooms lay out tiles of " + std::to_string(kDungeonTileSize));
    // A tile past the last is not drawn: the rooms would be black there.
    if (dungeon.numTiles() < kDungeonTiles)
        throw Refusal(kDungeon, name + " has " + std::to_string(dungeon.numTiles()) +
                                    " tiles, and the rooms draw tiles up to " + std::to_string(kDungeonTiles - 1));
}

void RomNeeds::checkWords(const WordProvider& words) {
    const std::vector<std::u16string>& all = words.all();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Each line is a word, so the word's place is its line.
        const std::string at = " at line " + std::to_string(i + 1) + " of the data \"" + kWords.name + "\"";
        if (all[i].empty())
            throw Refusal(kWords, "The word" + at +
                                      " is empty, and the boss's lock, drawn from every word, could "
                                      "be one that no typing matches");
        if (vek::toLower(all[i]) != all[i])
            throw Refusal(kWords, "The word " + quoted(all[i]) + at +
                                      " is not lower case, and the boss's lock, drawn from every word, is matched "
                                      "against the typed line, which is");
    }
}

std::vector<std::u16string> RomNeeds::gameTexts(const WordProvider& words) {
    std::vector<std::u16string> texts;
    for (std::u16string_view text : GameTexts::all()) texts.emplace_back(text);
    // Every digit a damage number may have.
    const std::string digits = vek::tools::numberText(1234567890);
    texts.emplace_back(digits.begin(), digits.end());
    // The door and shot words are made of these.
    for (const auto* letters : {&words.vowels, &words.consonants, &words.other})
        for (const std::u16string& letter : *letters) texts.push_back(letter);
    return texts;
}

void RomNeeds::checkFont(const vek::text::Font& font, const WordProvider& words,
                         const std::vector<std::u16string>& quotes) {
    const Glyphs glyphs(font);
    const auto refuse = [&](char16_t c, const std::string& drawnBy) {
        throw Refusal(kGameFont, std::string("The font \"") + kGameFont.name + "\" has no glyph for " + unit(c) +
                                     ", which " + drawnBy + " draws");
    };
    for (const std::u16string& text : gameTexts(words))
        if (const auto c = glyphs.lacking(text)) refuse(*c, "the game's text " + quoted(text));
    for (std::size_t i = 0; i < words.all().size(); ++i)
        if (const auto c = glyphs.lacking(words.all()[i]))
            refuse(*c, "the word at line " + std::to_string(i + 1) + " of the data \"" + kWords.name + "\"");
    // The spaces only part the words.
    for (std::size_t i = 0; i < quotes.size(); ++i)
        if (const auto c = glyphs.lacking(vek::toLower(quotes[i]), u' '))
            refuse(*c, "the quote at line " + std::to_string(i + 1) + " of the data \"" + kQuotes.name + "\"");
}
