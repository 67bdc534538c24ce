#pragma once
// The automatic player: plays the whole game on the headless platform acting only through the
// keyboard. It reads what the screen shows (the words in the boxes, the hearts, the key word in the
// heads-up display) from the game's state and types, as a player would, through to victory, or
// stands still until it dies. Captures of the key moments go to <build>/autoplay/.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "ApplicationMain.hpp"
#include "DocumentClass.hpp"
#include "Game.hpp"
#include "GameOver.hpp"
#include "Instruct.hpp"
#include "Main.hpp"
#include "MainMenu.hpp"
#include "MapView.hpp"
#include "Pause.hpp"
#include "Room.hpp"
#include "RoomView.hpp"
#include "Win.hpp"
#include "WordProvider.hpp"
#include "components/Health.hpp"
#include "components/Projectile.hpp"
#include "components/Spatial.hpp"
#include "components/TypingMatch.hpp"
#include "headless/HeadlessPlatform.hpp"
#include "plat/Keyboard.hpp"
#include "support/KeyboardPlayer.hpp"
#include "support/Route.hpp"
#include "systems/TypingSystem.hpp"
#include "vek/PowerOff.hpp"
#include "vek/VEK.hpp"
#include "vek/ecs/Engine.hpp"
#include "vek/features/devtools/console/ConsoleFeature.hpp"
#include "vek/tools/RNG.hpp"

namespace autoplay {

namespace fs = std::filesystem;
using vek::ecs::EntityPtr;
namespace K = plat::Keyboard;

inline fs::path buildDir() {
    const char* dir = std::getenv("VEK_BINARY_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

// A word on screen: its entity and the text in its box.
struct Shown {
    EntityPtr entity;
    std::u16string word;
};

class AutoplayRun {
public:
    // Called once the game has booted, before its first frame.
    using BootHook = std::function<void(Main& main, plat::headless::HeadlessPlatform& platform)>;

    // captures: whether the key moments are saved as pictures.
    void begin(std::uint64_t runSeed, bool captures = true, const BootHook& onBoot = nullptr) {
        seed = runSeed;
        saveCaptures = captures;
        ASSERT_TRUE(fs::exists(buildDir() / "rom.bin")) << "the rom target builds it";
        WordProvider::resetInstance();
        vek::tools::RNG::rnd = {};
        vek::tools::RNG::setPlatformSource({});
        vek::tools::RNG::seed(seed);
        shots = buildDir() / "autoplay";
        fs::create_directories(shots);
        platform = plat::headless::createPlatform(ApplicationMain::windowAttributes());
        keys = std::make_unique<support::KeyboardPlayer>(*platform);
        platform->start([this](plat::Stage& stage) { main = ApplicationMain::start(stage, buildDir()); });
        kernel = main->vek.get();
        if (onBoot) onBoot(*main, *platform);
    }

    void end() {
        game.reset();
        keys.reset();
        main.reset();
        platform.reset();
    }

    // Types its way through the dungeon to victory, then quits from the console.
    void victoryRun() {
        ASSERT_NO_FATAL_FAILURE(startGame());
        // The entrance: door words come at once, three hearts, no key.
        ASSERT_TRUE(waitFor([&] { return !wordsOn(*game->roomView->engine).empty(); }, 2));
        EXPECT_EQ(hearts(), 3);
        EXPECT_FALSE(keyWord());
        snap("03_entrance");

        // The map while Tab is held, and back; the pause menu and back with Escape.
        keys->keyDown(K::TAB);
        EXPECT_TRUE(current<MapView>());
        snap("04_map");
        keys->keyUp(K::TAB);
        EXPECT_EQ(current<Game>(), game);
        keys->press(K::ESCAPE);
        ASSERT_TRUE(current<Pause>());
        snap("04_pause");
        keys->press(K::ESCAPE);
        EXPECT_EQ(current<Game>(), game);

        Moments m;
        const bool won = waitFor(
            [&] {
                if (current<Win>() || !current<Game>()) return true;
                if (!m.key && keyWord()) {
                    m.key = true;
                    platform->frames(1);
                    snap("06_key_in_hud");
                }
                if (!act(m)) platform->frames(1);
                return false;
            },
            900);
        ASSERT_TRUE(won) << "still playing after 15 minutes of game time";
        ASSERT_TRUE(current<Win>()) << "the game ended in another scene";
        EXPECT_TRUE(m.fight && m.key && m.bossDoor && m.boss);
        EXPECT_GE(m.rooms, 2);
        EXPECT_GT(hearts(), 0);
        platform->frames(10);
        snap("09_victory");

        // Typing does nothing on the victory screen; the console's "quit" ends the program with 0.
        keys->typeUtf8("играть");
        EXPECT_TRUE(current<Win>());
        const int code = ApplicationMain::guard(
            [&] {
                keys->typeUtf8("`");
                EXPECT_TRUE(kernel->feature<vek::features::devtools::console::ConsoleFeature>()->shown);
                keys->typeUtf8("quit");
                snap("10_console_quit");
                keys->press(K::ENTER);
                return 99;
            },
            [](const std::string&, const std::string& text) { ADD_FAILURE() << text; });
        EXPECT_EQ(code, 0);
    }

    // Leaves the entrance, then stands still until it dies, and starts again from the menu.
    void deathRun() {
        ASSERT_NO_FATAL_FAILURE(startGame());
        ASSERT_TRUE(waitFor([&] { return !wordsOn(*game->roomView->engine).empty(); }, 2));
        // Out of the entrance through the first door shown, then nothing more is typed.
        const auto doors = wordsOn(*game->roomView->engine);
        typeWord(*game->roomView->typingSystem, doors[0].entity, doors[0].word, game->roomView->engine);
        const auto entrance = game->roomView->room;
        ASSERT_TRUE(waitFor([&] { return game->roomView->room != entrance; }, 5));

        std::vector<double> seen{hearts()};
        const bool died = waitFor(
            [&] {
                if (current<GameOver>()) return true;
                if (hearts() != seen.back()) seen.push_back(hearts());
                return false;
            },
            300);
        ASSERT_TRUE(died) << "still alive after 5 minutes";
        // Three hits take the hearts to none; the fourth kills.
        EXPECT_EQ(seen, (std::vector<double>{3, 2, 1, 0}));
        platform->frames(2);
        snap("11_death");

        // Keys do nothing here; when the "died" sound ends a new main menu comes.
        keys->typeUtf8("играть");
        const auto oldGame = game;
        ASSERT_TRUE(waitFor([&] { return current<MainMenu>() != nullptr; }, 10));
        auto menu = current<MainMenu>();
        ASSERT_NO_FATAL_FAILURE(choose(menu->engine, *menu->typingSystem, u"играть"));
        ASSERT_TRUE(waitFor([&] { return current<Game>() != nullptr; }, 1));
        game = current<Game>();
        EXPECT_NE(game, oldGame);
        EXPECT_EQ(hearts(), 3);
        EXPECT_FALSE(keyWord());
    }

    template <class S>
    std::shared_ptr<S> current() const {
        return std::dynamic_pointer_cast<S>(kernel->scene());
    }

    // Frames until pred holds; false after that many seconds.
    bool waitFor(const std::function<bool()>& pred, double seconds) {
        const int limit = static_cast<int>(seconds * 60);
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            platform->frames(1);
        }
        return pred();
    }

    void snap(const std::string& name) {
        if (!saveCaptures) return;
        platform->saveCapture(shots / ("seed" + std::to_string(seed) + "_" + name + ".png"));
    }

    static std::vector<Shown> wordsOn(const vek::ecs::Engine& engine) {
        std::vector<Shown> out;
        for (const EntityPtr& e : engine.queryEntities<components::TypingMatch>()) {
            out.push_back({e, e->get<components::TypingMatch>()->text()});
        }
        return out;
    }

    static std::optional<Shown> find(const std::vector<Shown>& shown, std::u16string_view word) {
        for (const Shown& s : shown) {
            if (s.word == word) return s;
        }
        return std::nullopt;
    }

    // Clears what is left on the typed line, then types the word while it is still shown; a word
    // that goes away meanwhile (a projectile that hit, an enemy that died) stops the typing.
    void typeWord(systems::TypingSystem& line, const EntityPtr& target, const std::u16string& word,
                  const std::shared_ptr<vek::ecs::Engine>& engine) {
        if (!line.typed.empty()) keys->clearLine();
        for (const char16_t c : word) {
            const auto match = target ? target->get<components::TypingMatch>() : nullptr;
            if (target && (!match || match->text() != word || !engine->inEngine(*target))) return;
            keys->type(std::u16string(1, c));
        }
    }

    // Types one of the words a menu shows.
    void choose(const std::shared_ptr<vek::ecs::Engine>& engine, systems::TypingSystem& line,
                std::u16string_view word) {
        const auto shown = find(wordsOn(*engine), word);
        ASSERT_TRUE(shown) << "the screen shows the word";
        typeWord(line, shown->entity, shown->word, engine);
    }

    // Through the splash and the instructions to a new game in its first room.
    void startGame() {
        ASSERT_TRUE(waitFor([&] { return current<Instruct>() != nullptr; }, 3));
        auto instruct = current<Instruct>();
        platform->frames(2);
        snap("01_instructions");
        ASSERT_NO_FATAL_FAILURE(choose(instruct->engine, *instruct->typingSystem, u"понятно"));
        ASSERT_TRUE(waitFor([&] { return current<MainMenu>() != nullptr; }, 1));
        auto menu = current<MainMenu>();
        platform->frames(2);
        snap("02_main_menu");
        ASSERT_NO_FATAL_FAILURE(choose(menu->engine, *menu->typingSystem, u"играть"));
        ASSERT_TRUE(waitFor([&] { return current<Game>() != nullptr; }, 1));
        game = current<Game>();
    }

    double hearts() const { return game->playerEntity->get<components::Health>()->current; }

    std::optional<std::u16string> keyWord() const { return support::keyWord(*game); }

    struct Moments {
        bool fight = false;
        bool key = false;
        bool bossDoor = false;
        bool boss = false;
        int rooms = 0;
    };

    // One decision: the nearest projectile's word first, then an enemy's quote word, then the door
    // towards the goal. False when nothing can be typed yet (walks, scrolls, appearances).
    bool act(Moments& m) {
        const auto view = game->roomView;
        if (!view) return false;
        const auto engine = view->engine;
        const auto shown = wordsOn(*engine);
        if (shown.empty()) return false;
        const auto me = game->playerEntity->get<components::Spatial>();

        const Shown* pick = nullptr;
        double nearest = 1e18;
        for (const Shown& s : shown) {
            if (!s.entity->has<components::Projectile>()) continue;
            const auto p = s.entity->get<components::Spatial>();
            const double d = std::hypot(p->x - me->x, p->y - me->y);
            if (d < nearest) nearest = d, pick = &s;
        }
        if (!pick) {
            for (const Shown& s : shown) {
                if (s.entity->has<components::Health>()) {
                    pick = &s;
                    break;
                }
            }
            if (pick && !m.fight) {
                m.fight = true;
                snap("05_fight");
            }
            if (pick && view->room->isBoss && !m.boss) {
                m.boss = true;
                snap("08_boss");
            }
        }
        if (pick) {
            typeWord(*view->typingSystem, pick->entity, pick->word, engine);
            return true;
        }

        // Doors only: choose the way.
        const auto target = support::goal(*game);
        EXPECT_TRUE(target);
        if (!target) return false;
        const auto step = support::stepTowards(view->room, target);
        EXPECT_TRUE(step) << "the goal is reachable";
        if (!step) return false;
        for (const Shown& s : shown) {
            if (support::sideOf(*view, s.entity) != *step) continue;
            const auto match = s.entity->get<components::TypingMatch>();
            if (match->locked) {
                // The box shows only "?"s: the word is the one the heads-up display shows with the key.
                const auto lock = keyWord();
                EXPECT_TRUE(lock) << "the key is held before the boss door";
                if (!lock) return false;
                if (!m.bossDoor) {
                    m.bossDoor = true;
                    snap("07_boss_door_with_key");
                }
                typeWord(*view->typingSystem, s.entity, *lock, engine);
            } else {
                typeWord(*view->typingSystem, s.entity, s.word, engine);
                ++m.rooms;
            }
            return true;
        }
        ADD_FAILURE() << "no door word on the way to the goal";
        return false;
    }

    std::uint64_t seed = 0;
    bool saveCaptures = true;
    fs::path shots;
    std::unique_ptr<plat::headless::HeadlessPlatform> platform;
    std::unique_ptr<support::KeyboardPlayer> keys;
    std::shared_ptr<Main> main;
    vek::VEK* kernel = nullptr;
    std::shared_ptr<Game> game;
};

}  // namespace autoplay
