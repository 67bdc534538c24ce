#pragma once
// What the game asks of a ROM by name, stated once: each asset's kind, its name, and whether the game can
// go on without it. The game's lookups name their asset through this table, and the packer checks every
// ROM it writes against the whole of it.
#include <array>
#include <functional>
#include <memory>
#include <string>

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

class RomNeeds {
public:
    enum class Kind { Sprite, Tileset, Font, Data, Sound };
    struct Asset {
        Kind kind;
        const char* name;
        // The game refuses a ROM without it where it first asks for it. Without an optional one it goes
        // on: a picture is not drawn, a sound not played, the boot's own font kept.
        bool required;
    };

    // Shown by the kernel before the first scene, when the ROM has it.
    static constexpr Asset kSplashLogo{Kind::Sprite, vek::extra::Splash::kLogoSprite, false};
    static constexpr Asset kGameFont{Kind::Font, "russian", false};
    // The word list; without it the game has no word for the boss's lock, which WordProvider refuses.
    static constexpr Asset kWords{Kind::Data, "russian.txt", false};
    static constexpr Asset kQuotes{Kind::Data, "quotes.txt", true};
    static constexpr Asset kLogo{Kind::Sprite, "logo", true};
    static constexpr Asset kKnightSide{Kind::Sprite, "knight_side", true};
    static constexpr Asset kKnightBack{Kind::Sprite, "knight_back", true};
    static constexpr Asset kKnightFront{Kind::Sprite, "knight_front", true};
    static constexpr Asset kDungeon{Kind::Tileset, "dungeon", true};
    static constexpr Asset kSkeletonSide{Kind::Sprite, "skeleton_side", true};
    static constexpr Asset kSkeletonBack{Kind::Sprite, "skeleton_back", true};
    static constexpr Asset kSkeletonFront{Kind::Sprite, "skeleton_front", true};
    static constexpr Asset kBoss{Kind::Sprite, "mega_skelet", true};
    static constexpr Asset kCoin{Kind::Sprite, "items_coin", true};
    static constexpr Asset kKey{Kind::Sprite, "items_key", true};
    static constexpr Asset kLife{Kind::Sprite, "ui_live", false};
    static constexpr Asset kMapRoom{Kind::Sprite, "map_room", false};
    static constexpr Asset kMapEnter{Kind::Sprite, "map_enter", false};
    static constexpr Asset kMapPlayer{Kind::Sprite, "map_player", false};
    static constexpr Asset kMapLock{Kind::Sprite, "map_lock", false};
    static constexpr Asset kMapQuestion{Kind::Sprite, "map_question", false};
    // The mixer tells of a sound the ROM lacks and plays nothing.
    static constexpr Asset kShot{Kind::Sound, "shot", false};
    static constexpr Asset kHurt{Kind::Sound, "hurt", false};
    static constexpr Asset kHit{Kind::Sound, "hit", false};
    static constexpr Asset kCollect{Kind::Sound, "collect", false};
    static constexpr Asset kKeySound{Kind::Sound, "key", false};
    static constexpr Asset kDied{Kind::Sound, "died", false};
    static constexpr Asset kPuff{Kind::Sound, "puff", false};
    static constexpr Asset kStep{Kind::Sound, "step", false};
    static constexpr Asset kUnlock{Kind::Sound, "unlock", false};

    // Every asset above, about in the order a game meets them.
    static constexpr std::array kAll{
        kSplashLogo, kGameFont,     kWords,        kQuotes,        kLogo,        kKnightSide, kKnightBack, kKnightFront,
        kDungeon,    kSkeletonSide, kSkeletonBack, kSkeletonFront, kBoss,        kCoin,       kKey,        kLife,
        kMapRoom,    kMapEnter,     kMapPlayer,    kMapLock,       kMapQuestion, kShot,       kHurt,       kHit,
        kCollect,    kKeySound,     kDied,         kPuff,          kStep,        kUnlock};

    // What the game says of an asset the ROM lacks: "No sprite \"logo\" in the ROM".
    static std::string missing(const Asset& asset);
    // Whether the lookups find it (an entry emptied by the kernel is none).
    static bool holds(const vek::rom::Rom& rom, const Asset& asset);

    // The asset of that kind, null when the ROM lacks an optional one. A required one the ROM lacks throws
    // vek::Error with missing()'s text.
    static std::shared_ptr<vek::display::Sprite> sprite(const vek::rom::Rom& rom, const Asset& asset);
    static std::shared_ptr<vek::tiles::Tileset> tileset(const vek::rom::Rom& rom, const Asset& asset);
    static std::shared_ptr<vek::text::Font> font(const vek::rom::Rom& rom, const Asset& asset);
    static const vek::Bytes* data(const vek::rom::Rom& rom, const Asset& asset);

    // The whole table against a ROM: `lacks` is called with each optional asset it lacks, in the table's
    // order, and the first required one it lacks throws as the lookups do.
    static void check(const vek::rom::Rom& rom, const std::function<void(const Asset&)>& lacks);
};
