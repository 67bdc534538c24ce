#pragma once
// What the game asks of a ROM by name, and the shapes it relies on, stated once: each asset's kind, its
// name and what the game does without it; the dungeon's tile size and tiles, the characters the game
// font must draw, the words the boss's lock is drawn from. The game's lookups name their asset through
// this table, and the packer checks every ROM it writes against the whole of it.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vek/Error.hpp"
#include "vek/extra/Splash.hpp"
#include "vek/tools/ByteReader.hpp"

namespace vek::rom {
class Rom;
}
namespace vek::display {
class Sprite;
}
namespace vek::text {
class Font;
}
namespace vek::tiles {
class Tileset;
}
class WordProvider;

class RomNeeds {
public:
    enum class Kind { Sprite, Tileset, Font, Data, Sound };
    // What the game does with a ROM that lacks the asset.
    enum class Without {
        Refuses,     // refuses it where it first asks for it: the lookups throw
        Unplayable,  // goes on, and cannot be played: the lookups give null, the packer refuses it
        GoesOn,      // plays on: a picture is not drawn, a sound not played
    };
    struct Asset {
        Kind kind;
        const char* name;
        Without without;
        // A ROM without it is refused by the packer.
        constexpr bool required() const { return without != Without::GoesOn; }
    };

    // Shown by the kernel before the first scene, when the ROM has it.
    static constexpr Asset kSplashLogo{Kind::Sprite, vek::extra::Splash::kLogoSprite, Without::GoesOn};
    // Every text the game draws: without it the default font is none, and nothing is written.
    static constexpr Asset kGameFont{Kind::Font, "russian", Without::Unplayable};
    // The word list; without a word the boss's lock cannot be drawn, which WordProvider refuses when a
    // game starts.
    static constexpr Asset kWords{Kind::Data, "russian.txt", Without::Unplayable};
    static constexpr Asset kQuotes{Kind::Data, "quotes.txt", Without::Refuses};
    static constexpr Asset kLogo{Kind::Sprite, "logo", Without::Refuses};
    static constexpr Asset kKnightSide{Kind::Sprite, "knight_side", Without::Refuses};
    static constexpr Asset kKnightBack{Kind::Sprite, "knight_back", Without::Refuses};
    static constexpr Asset kKnightFront{Kind::Sprite, "knight_front", Without::Refuses};
    static constexpr Asset kDungeon{Kind::Tileset, "dungeon", Without::Refuses};
    static constexpr Asset kSkeletonSide{Kind::Sprite, "skeleton_side", Without::Refuses};
    static constexpr Asset kSkeletonBack{Kind::Sprite, "skeleton_back", Without::Refuses};
    static constexpr Asset kSkeletonFront{Kind::Sprite, "skeleton_front", Without::Refuses};
    static constexpr Asset kBoss{Kind::Sprite, "mega_skelet", Without::Refuses};
    static constexpr Asset kCoin{Kind::Sprite, "items_coin", Without::Refuses};
    static constexpr Asset kKey{Kind::Sprite, "items_key", Without::Refuses};
    static constexpr Asset kLife{Kind::Sprite, "ui_live", Without::GoesOn};
    static constexpr Asset kMapRoom{Kind::Sprite, "map_room", Without::GoesOn};
    static constexpr Asset kMapEnter{Kind::Sprite, "map_enter", Without::GoesOn};
    static constexpr Asset kMapPlayer{Kind::Sprite, "map_player", Without::GoesOn};
    static constexpr Asset kMapLock{Kind::Sprite, "map_lock", Without::GoesOn};
    static constexpr Asset kMapQuestion{Kind::Sprite, "map_question", Without::GoesOn};
    // The mixer tells of a sound the ROM lacks and plays nothing.
    static constexpr Asset kShot{Kind::Sound, "shot", Without::GoesOn};
    static constexpr Asset kHurt{Kind::Sound, "hurt", Without::GoesOn};
    static constexpr Asset kHit{Kind::Sound, "hit", Without::GoesOn};
    static constexpr Asset kCollect{Kind::Sound, "collect", Without::GoesOn};
    static constexpr Asset kKeySound{Kind::Sound, "key", Without::GoesOn};
    static constexpr Asset kDied{Kind::Sound, "died", Without::GoesOn};
    static constexpr Asset kPuff{Kind::Sound, "puff", Without::GoesOn};
    static constexpr Asset kStep{Kind::Sound, "step", Without::GoesOn};
    static constexpr Asset kUnlock{Kind::Sound, "unlock", Without::GoesOn};

    // The dungeon's shape: the rooms lay out tiles of this many pixels a side (RoomView::kTile), and draw
    // tiles 0 to kDungeonTiles - 1 of it (Room holds its tiles below this).
    static constexpr int kDungeonTileSize = 16;
    static constexpr int kDungeonTiles = 40;

    // Every asset above, about in the order a game meets them.
    static constexpr std::array kAll{
        kSplashLogo, kGameFont,     kWords,        kQuotes,        kLogo,        kKnightSide, kKnightBack, kKnightFront,
        kDungeon,    kSkeletonSide, kSkeletonBack, kSkeletonFront, kBoss,        kCoin,       kKey,        kLife,
        kMapRoom,    kMapEnter,     kMapPlayer,    kMapLock,       kMapQuestion, kShot,       kHurt,       kHit,
        kCollect,    kKeySound,     kDied,         kPuff,          kStep,        kUnlock};

    // A ROM the game cannot be played on, said of the asset at fault.
    struct Refusal : vek::Error {
        Refusal(const Asset& asset, const std::string& said) : vek::Error(said), asset(asset) {}
        Asset asset;
    };

    // What the game says of an asset the ROM lacks: "No sprite \"logo\" in the ROM".
    static std::string missing(const Asset& asset);
    // Whether the lookups find it (an entry emptied by the kernel is none).
    static bool holds(const vek::rom::Rom& rom, const Asset& asset);

    // The asset of that kind, null when the ROM lacks one the game goes on without. One it refuses a ROM
    // without throws Refusal with missing()'s text.
    static std::shared_ptr<vek::display::Sprite> sprite(const vek::rom::Rom& rom, const Asset& asset);
    static std::shared_ptr<vek::tiles::Tileset> tileset(const vek::rom::Rom& rom, const Asset& asset);
    static std::shared_ptr<vek::text::Font> font(const vek::rom::Rom& rom, const Asset& asset);
    static const vek::Bytes* data(const vek::rom::Rom& rom, const Asset& asset);

    // The whole table against a ROM: `lacks` is called with each asset the game goes on without that the
    // ROM lacks, in the table's order, and the first required one it lacks throws Refusal with
    // missing()'s text. Then the dungeon's shape: kDungeonTiles tiles at least, of kDungeonTileSize
    // pixels a side, else Refusal.
    static void check(const vek::rom::Rom& rom, const std::function<void(const Asset&)>& lacks);
    // The words the boss's lock is drawn from: each one the typed line can match whole, not empty and
    // lower case as the typed line is kept. Refusal of kWords otherwise.
    static void checkWords(const WordProvider& words);
    // Every text the game draws in its font but the words and quotes of its ROM: GameTexts, the digits of
    // the damage numbers, and the letters of the door and shot words.
    static std::vector<std::u16string> gameTexts(const WordProvider& words);
    // The game font holds a glyph for every character the game draws: gameTexts(), the words as listed,
    // and the quotes' words lower-cased, as the enemies carry them. Refusal of kGameFont otherwise,
    // naming the character and the text that draws it.
    static void checkFont(const vek::text::Font& font, const WordProvider& words,
                          const std::vector<std::u16string>& quotes);
};
