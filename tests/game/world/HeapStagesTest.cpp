// Every stage of the game, held to a counted heap limit, on the shapes of ROM and input that make each
// one build the most: each plays within a limit near what it needs, and a tighter limit refuses it
// naming what was being built, never past the limit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ApplicationMain.hpp"
#include "DocumentClass.hpp"
#include "Game.hpp"
#include "QuoteBook.hpp"
#include "RoomView.hpp"
#include "WordProvider.hpp"
#include "World.hpp"
#include "components/Animation.hpp"
#include "components/Direction.hpp"
#include "components/Health.hpp"
#include "components/Inventory.hpp"
#include "components/Spatial.hpp"
#include "game/world/DungeonRom.hpp"
#include "headless/HeadlessPlatform.hpp"
#include "support/HeapPeak.hpp"
#include "support/RomBuilder.hpp"
#include "support/TestBios.hpp"
#include "vek/Error.hpp"
#include "vek/features/devtools/console/Console.hpp"
#include "vek/rom/Rom.hpp"

namespace {

using vek::ecs::Entity;
constexpr std::size_t KiB = 1 << 10, MiB = 1 << 20;
// A word list of one line, and a quote of spaces only: each a file of a few kilobytes once compressed.
constexpr std::size_t kLongWord = 4 << 20;
constexpr std::size_t kSpaces = 2 << 20;

std::span<const std::uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// What a row works on: the dungeon's kernel and scene, and the room it plays.
struct Play {
    dungeon_test::Dungeon d;
    dungeon_test::Rooms rooms;
    std::shared_ptr<Room> boss, nextToBoss;
    QuoteBook::Quotes quotes;
    std::shared_ptr<RoomView> view;
    std::shared_ptr<vek::rom::Rom> rom;  // another ROM a row reads or boots
    std::u16string line;                 // what a row types

    explicit Play(const std::string& quoteText) : d(std::make_shared<vek::Scene>(), quoteText) {
        boss = rooms.make();
        boss->isBoss = boss->locked = true;
        nextToBoss = rooms.make();
        nextToBoss->cleared = true;
        nextToBoss->connect(Dir::RIGHT, boss);
        quotes = QuoteBook::of(*d.vek().rom);
    }
    void useTheLongWordList() {
        WordProvider::resetInstance();
        WordProvider::instance().init(bytes(std::string(kLongWord, 'a')));
    }
    void lockTheBossRoomWithTheLongWord() {
        useTheLongWordList();
        boss->lock = components::word(WordProvider::instance().rnd());
    }
    void show(const std::shared_ptr<Room>& room) {
        view = std::make_shared<RoomView>(*d.scene, room, quotes);
        view->addPlayer(
            Entity::of({std::make_shared<components::Spatial>(50, 50),
                        std::make_shared<components::Direction>(Dir::DOWN),
                        std::make_shared<components::Animation>("idle"), std::make_shared<components::Inventory>(),
                        std::make_shared<components::Health>(3)}),
            Dir::LEFT);
    }
    void play(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) view->update(1.0 / 60);
    }

    // The whole program on the headless platform, booted on the default ROM: its frames and keys reach the
    // kernel through the real BIOS.
    std::unique_ptr<plat::headless::HeadlessPlatform> window;
    std::shared_ptr<DocumentClass> program;
    void startTheProgram() {
        const char* dir = std::getenv("VEK_BINARY_DIR");
        window = plat::headless::createPlatform(ApplicationMain::windowAttributes());
        window->start([&](plat::Stage& stage) { program = ApplicationMain::start(stage, dir ? dir : "."); });
    }
    ~Play() {
        program.reset();
        window.reset();
    }
};

struct StageRow {
    const char* what;
    std::string quotes;
    std::function<void(Play&)> before;  // outside the limit
    std::function<void(Play&)> stage;   // under it
    std::size_t room;                   // enough for the stage
    std::size_t tight;                  // too little
    std::string named;                  // what the refusal says
};

// The text a refusal of the stage gives, or "" when it ran.
std::string refusal(const StageRow& row, std::size_t limit, std::size_t* peak) {
    Play p(row.quotes);
    if (row.before) row.before(p);
    std::string said;
    *peak = support::peakAllocation([&] {
        const support::HeapCap cap(limit);
        try {
            row.stage(p);
        } catch (const std::bad_alloc& e) {
            said = plat::heap::describe(e);
        } catch (const vek::Error& e) {
            said = e.what();
        }
    });
    return said;
}

const StageRow kRows[] = {
    {"reading a tileset of 200,000 tiles",
     dungeon_test::kQuotes,
     {},
     [](Play&) {
         static const vek::Bytes image =
             support::RomBuilder().palette({0}).tileset("t", 1, std::vector<vek::Bytes>(200000, vek::Bytes{1})).bytes();
         vek::rom::Rom::fromBytes(image);
     },
     64 * MiB,
     1 * MiB,
     "Out of memory while building tileset chunk \"t\""},
    {"the audio cache of 20,000 empty sounds", dungeon_test::kQuotes,
     [](Play& p) {
         support::RomBuilder b = support::testRom();
         for (int i = 0; i < 20000; ++i) b.sound(std::string("s").append(std::to_string(i)), 1, 8000, 8, {});
         p.rom = b.build();
     },
     [](Play& p) { support::TestKernel::boot(p.rom); }, 16 * MiB, 3 * MiB,
     "Out of memory while building the audio cache"},
    {"the game's start on a word list of one 4 M-letter line", dungeon_test::kQuotes,
     [](Play& p) {
         p.rom = support::RomBuilder().palette({0}).data("russian.txt", std::string(kLongWord, 'a')).build();
         WordProvider::resetInstance();
     },
     [](Play& p) { WordProvider::instance().initFrom(*p.rom); },
     // One copy of the word, its list and the allocator's rounding.
     kLongWord * 2 + 1 * MiB, 1 * MiB, "Out of memory while building the word list"},
    {"the dungeon locked with that word", dungeon_test::kQuotes, [](Play& p) { p.useTheLongWordList(); },
     [](Play&) { World world(3, 3); }, kLongWord * 2 + 1 * MiB, 1 * MiB, "Out of memory while building the dungeon"},
    {"the room beside the boss room, its door locked with that word", dungeon_test::kQuotes,
     [](Play& p) { p.lockTheBossRoomWithTheLongWord(); },
     [](Play& p) {
         p.show(p.nextToBoss);
         p.play(2);
     },
     // The door shares the lock: nothing like another copy.
     2 * MiB, 16 * KiB, "Out of memory while building a room"},
    {"the boss room locked with that word", dungeon_test::kQuotes, [](Play& p) { p.lockTheBossRoomWithTheLongWord(); },
     [](Play& p) {
         p.show(p.boss);
         p.play(2);
     },
     4 * MiB, 16 * KiB, "Out of memory while building the boss room"},
    {"a room on a quote of two million spaces",
     std::string(kSpaces, ' ') + "\nслово",
     {},
     [](Play& p) {
         p.show(p.rooms.make());
         p.play(3);
     },
     // Its words are cut from the shared quote one at a time: split, they would take 64 MB.
     4 * MiB,
     16 * KiB,
     "Out of memory while building a room"},
    {"playing that room", std::string(kSpaces, ' ') + "\nслово", [](Play& p) { p.show(p.rooms.make()); },
     [](Play& p) { p.play(3); }, 4 * MiB, 1 * KiB, "Out of memory while playing a room"},
    {"the console on a line of a million letters", dungeon_test::kQuotes,
     [](Play& p) { p.line = std::u16string(1 << 20, u'ж'); },
     [](Play& p) {
         vek::features::devtools::console::Console console(p.d.vek());
         std::u16string said;
         console.println = [&said](const std::u16string& text) { said = text; };
         console.run(p.line);
         EXPECT_EQ(said, u"Unknown command '" + p.line + u"'");
     },
     16 * MiB, 1 * MiB, "Out of memory while running a console command"},
    // Ten seconds of the program's frames on the default ROM, from its start: about 2 KB.
    {"the program's first ten seconds of frames", dungeon_test::kQuotes, [](Play& p) { p.startTheProgram(); },
     [](Play& p) { p.window->frames(600); }, 8 * KiB, 1 * KiB, "Out of memory while running a frame"},
    // The key's text (2 MB), copied as the platform hands it over, then as the kernel's UTF-16 and what the
    // keyboard keeps: about 8 MB. The tight limit lets the first copy through.
    {"a key that types a million letters", dungeon_test::kQuotes,
     [](Play& p) {
         p.startTheProgram();
         p.window->frames(600);
         std::string letters;
         for (int i = 0; i < 1 << 20; ++i) letters += "ж";
         p.window->type(0, letters);
     },
     [](Play& p) { p.window->frames(2); }, 12 * MiB, 3 * MiB, "Out of memory while handling a key"},
};

class HeapStages : public testing::TestWithParam<StageRow> {};

TEST_P(HeapStages, PlayWithinWhatTheyNeedAndAreRefusedNamedPastIt) {
    const StageRow& row = GetParam();
    std::size_t peak = 0;
    EXPECT_EQ(refusal(row, row.room, &peak), "");
    EXPECT_LE(peak, row.room);
    EXPECT_EQ(refusal(row, row.tight, &peak), row.named);
    EXPECT_LE(peak, row.tight);
}

INSTANTIATE_TEST_SUITE_P(Game, HeapStages, testing::ValuesIn(kRows), [](const auto& info) {
    std::string name = info.param.what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
