#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game.hpp"
#include "GameOver.hpp"
#include "MainMenu.hpp"
#include "MapView.hpp"
#include "Pause.hpp"
#include "RomNeeds.hpp"
#include "Room.hpp"
#include "RoomView.hpp"
#include "SceneFixture.hpp"
#include "UI.hpp"
#include "World.hpp"
#include "components/Death.hpp"
#include "components/DirSprite.hpp"
#include "components/Health.hpp"
#include "components/Inventory.hpp"
#include "components/Item.hpp"
#include "components/Spatial.hpp"
#include "components/TypingMatch.hpp"
#include "vek/Error.hpp"
#include "vek/display/Sprite.hpp"
#include "vek/input/Key.hpp"

using namespace scenes_test;
using vek::input::Key;

namespace {

// A game started from the main menu of the default ROM, in its entrance room.
struct GameFixture : ::testing::Test {
    support::TestKernel k;
    std::shared_ptr<Game> game;

    void SetUp() override {
        auto rom = defaultRom();
        ASSERT_TRUE(rom) << "rom.bin missing from the build directory: build the rom target";
        k = bootGame(rom);
        for (int i = 0; i < 120 && !current<Instruct>(k); ++i) step(k);
        type(k, u"понятно");
        step(k);
        ASSERT_TRUE(current<MainMenu>(k));
        type(k, u"играть");
        step(k);
        game = current<Game>(k);
        ASSERT_TRUE(game);
    }
    void frame() { step(k); }
    int at(int x, int y) const { return k.bios->frameBuffer->at(x, y); }
    std::shared_ptr<vek::display::Sprite> sprite(const char* name) const { return k.vek->rom->sprites.get(name); }
    // Pixels other than the clear colour in the sprite-sized box at (x, y).
    int drawnIn(const char* name, int x, int y) const {
        const auto s = sprite(name);
        const int clearIndex = *game->clearColorIndex;
        return s->width * s->height - count(k, x, y, s->width, s->height, clearIndex);
    }
};

// The default ROM with one asset gone, as the lookups see it.
std::shared_ptr<vek::rom::Rom> without(const RomNeeds::Asset& asset) {
    auto rom = std::make_shared<vek::rom::Rom>(*defaultRom());
    switch (asset.kind) {
        case RomNeeds::Kind::Sprite: rom->sprites.set(asset.name, nullptr); break;
        case RomNeeds::Kind::Tileset: rom->tilesets.set(asset.name, nullptr); break;
        case RomNeeds::Kind::Data: {
            vek::rom::RomMap<vek::Bytes> data;
            for (const auto& [name, bytes] : rom->data)
                if (name != asset.name) data.set(name, bytes);
            rom->data = std::move(data);
            break;
        }
        default: ADD_FAILURE() << "not a kind a game's start asks for";
    }
    return rom;
}

// A game asks for what it starts on by the names of the game's one statement, and refuses a ROM without
// one in the statement's words: the packer refuses with the same ones.
TEST(GameNeeds, AGameRefusesWhatItsStartRequiresInTheStatementsWords) {
    ASSERT_TRUE(defaultRom()) << "rom.bin missing from the build directory: build the rom target";
    for (const RomNeeds::Asset* asset : {&RomNeeds::kQuotes, &RomNeeds::kKnightSide, &RomNeeds::kKnightBack,
                                         &RomNeeds::kKnightFront, &RomNeeds::kDungeon}) {
        SCOPED_TRACE(asset->name);
        ASSERT_EQ(asset->without, RomNeeds::Without::Refuses);
        support::TestKernel k = bootGame(without(*asset));
        for (int i = 0; i < 120 && !current<Instruct>(k); ++i) step(k);
        type(k, u"понятно");
        step(k);
        ASSERT_TRUE(current<MainMenu>(k));
        EXPECT_THAT(
            [&] {
                type(k, u"играть");
                step(k);
                step(k);
            },
            testing::ThrowsMessage<vek::Error>(testing::StrEq(RomNeeds::missing(*asset))));
    }
}

TEST_F(GameFixture, StartsInTheEntranceWithTheHeadsUpDisplay) {
    ASSERT_TRUE(game->roomView && game->ui && game->world && game->playerEntity);
    EXPECT_EQ(game->roomView->room, game->world->entrance);
    // First room: the view, then the display.
    ASSERT_EQ(game->updateList.size(), 2u);
    EXPECT_EQ(game->updateList[0]->identity(), game->roomView.get());
    EXPECT_EQ(game->renderList[1]->identity(), game->ui.get());

    const auto& player = *game->playerEntity;
    const auto spatial = player.get<components::Spatial>();
    EXPECT_EQ(spatial->x, 120.0);
    EXPECT_EQ(spatial->y, 120.0);
    const auto dirSprite = player.get<components::DirSprite>();
    EXPECT_TRUE(dirSprite->sprites.at(Dir::LEFT)->flipX);
    EXPECT_FALSE(dirSprite->sprites.at(Dir::RIGHT)->flipX);
    EXPECT_NE(dirSprite->sprites.at(Dir::LEFT), dirSprite->sprites.at(Dir::RIGHT));
    EXPECT_EQ(dirSprite->py, 1.0);
    EXPECT_EQ(player.get<components::Health>()->current, 3.0);
    EXPECT_TRUE(player.get<components::Inventory>()->items.empty());

    frame();
    savePng(k, "game");
    for (int i = 0; i < 3; ++i) EXPECT_GT(drawnIn("ui_live", 2 + 14 * i, 2), 0) << "heart " << i;
    EXPECT_EQ(drawnIn("ui_live", 44, 2), 0);
    // "TAB - Карта" at (2, 210) in the dim grey 4, and no key word yet.
    EXPECT_GT(count(k, 2, 210, 88, 8, 4), 0);
    EXPECT_EQ(count(k, 0, 208, 256, 16, 7), 0);
}

TEST_F(GameFixture, TabHoldsTheMapAndEscapePauses) {
    const auto history = k.vek->sceneHistory().size();
    press(k, Key::TAB);
    auto map = current<MapView>(k);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->fromRoom, game->roomView->room);
    EXPECT_EQ(k.vek->sceneHistory().back(), game);
    press(k, Key::TAB);  // auto-repeat while held
    frame();
    EXPECT_EQ(current<MapView>(k), map);
    savePng(k, "map");
    // Only the entrance visited: its icon at the centre under the player mark.
    const auto room = sprite("map_room");
    EXPECT_GT(drawnIn("map_room", 128 - room->width / 2, 120 - room->height / 2), 0);
    EXPECT_EQ(map->rendered.size(), 1u);

    release(k, Key::TAB);
    EXPECT_EQ(current<Game>(k), game);
    EXPECT_EQ(k.vek->sceneHistory().size(), history);
    release(k, Key::TAB);  // a stray key-up goes to the room, not to the scene stack
    EXPECT_EQ(current<Game>(k), game);
    EXPECT_EQ(k.vek->sceneHistory().size(), history);

    press(k, Key::ESCAPE);
    ASSERT_TRUE(current<Pause>(k));
    release(k, Key::ESCAPE);
    press(k, Key::ESCAPE);
    EXPECT_EQ(current<Game>(k), game);
}

// Held, the key repeats as key-downs with no key-up between; only a press after a release switches.
TEST_F(GameFixture, HeldEscapePausesOnceAndOnlyAFreshPressSwitchesBack) {
    const auto history = k.vek->sceneHistory().size();
    press(k, Key::ESCAPE);
    const auto pause = current<Pause>(k);
    ASSERT_TRUE(pause);
    for (int i = 0; i < 4; ++i) {
        press(k, Key::ESCAPE);
        ASSERT_EQ(current<Pause>(k), pause) << "repeat " << i;
    }
    frame();
    EXPECT_EQ(current<Pause>(k), pause);

    release(k, Key::ESCAPE);
    press(k, Key::ESCAPE);
    ASSERT_EQ(current<Game>(k), game);
    for (int i = 0; i < 4; ++i) {
        press(k, Key::ESCAPE);
        ASSERT_EQ(current<Game>(k), game) << "repeat " << i;
    }
    EXPECT_EQ(k.vek->sceneHistory().size(), history);

    // Released while the pause menu is current, left by its word: the game's next Escape pauses.
    release(k, Key::ESCAPE);
    press(k, Key::ESCAPE);
    ASSERT_TRUE(current<Pause>(k));
    release(k, Key::ESCAPE);
    type(k, u"продолжить");
    frame();
    ASSERT_EQ(current<Game>(k), game);
    press(k, Key::ESCAPE);
    EXPECT_TRUE(current<Pause>(k));
}

TEST_F(GameFixture, HeartsFollowHealthAndTheKeyShowsItsWord) {
    auto health = game->playerEntity->get<components::Health>();
    const std::u16string lock = u"замок";
    game->playerEntity->get<components::Inventory>()->items.push_back(
        std::make_shared<components::Item>(components::Item::KEY, lock));

    struct Case {
        double current;
        int hearts;
    };
    for (const Case c : {Case{2.5, 2}, Case{0.0, 0}, Case{-1.0, 0}}) {
        health->current = c.current;
        frame();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(drawnIn("ui_live", 2 + 14 * i, 2) > 0, i < c.hearts) << c.current << " heart " << i;
    }
    savePng(k, "hud_key");
    // The word ends at the right edge in gold (7), the key icon 2 px to its left.
    const int left = 256 - 8 * static_cast<int>(lock.size());
    EXPECT_GT(count(k, left, 210, 8 * 5, 8, 7), 0);
    EXPECT_EQ(count(k, 0, 210, 100, 8, 7), 0) << "the hint keeps its own colour";
    const auto key = game->ui->keyAnim;
    ASSERT_TRUE(key);
    EXPECT_GT(drawnIn("items_key", left - static_cast<int>(key->width) - 2, 212), 0);
}

TEST_F(GameFixture, ADoorWordLeadsIntoTheNextRoomAndDeathEndsTheGame) {
    auto oldView = game->roomView;
    ASSERT_FALSE(oldView->doorsEntities.empty());
    const auto word = oldView->doorsEntities.front()->get<components::TypingMatch>()->text();
    type(k, word);
    // The walk to the door (at most 2 s), the scroll and the change 1.1 s after it starts.
    for (int i = 0; i < 5 * 60 && game->roomView == oldView; ++i) frame();
    ASSERT_NE(game->roomView, oldView);
    const auto next = game->roomView->room;
    EXPECT_NE(next, game->world->entrance);
    EXPECT_TRUE(next->visited);
    EXPECT_FALSE(oldView->engine->inEngine(*game->playerEntity));
    // From the second room on, the view comes after the display.
    ASSERT_EQ(game->renderList.size(), 2u);
    EXPECT_EQ(game->renderList[0]->identity(), game->ui.get());
    EXPECT_EQ(game->renderList[1]->identity(), game->roomView.get());

    for (int i = 0; i < 60; ++i) frame();
    savePng(k, "room2");
    press(k, Key::TAB);
    frame();
    savePng(k, "map_progress");
    ASSERT_TRUE(current<MapView>(k));
    EXPECT_EQ(current<MapView>(k)->rendered.size(), 2u) << "the entrance and this room";
    release(k, Key::TAB);

    game->playerEntity->add(std::make_shared<components::Death>());
    frame();
    ASSERT_TRUE(current<GameOver>(k));
    EXPECT_EQ(k.vek->sceneHistory().back(), game);
}

// The map drawn from hand-made rooms with sprites of one colour each: room 10 x 8 in 2,
// entrance mark 4 x 4 in 4, player mark 2 x 2 in 5, lock 6 x 6 in 6, question 6 x 6 in 7.
TEST(MapView, DrawsVisitedRoomsOutwardWithMarksAndIcons) {
    auto solid = [](int w, int h, int index) {
        return std::vector<support::RomBuilder::Frame>{{100, vek::Bytes(static_cast<std::size_t>(w * h), index)}};
    };
    auto rom = support::testRom()
                   .sprite("map_room", 10, 8, solid(10, 8, 2))
                   .sprite("map_enter", 4, 4, solid(4, 4, 4))
                   .sprite("map_player", 2, 2, solid(2, 2, 5))
                   .sprite("map_lock", 6, 6, solid(6, 6, 6))
                   .sprite("map_question", 6, 6, solid(6, 6, 7))
                   .build();
    auto k = support::TestKernel::boot(rom);
    WordProvider::resetInstance();
    WordProvider::instance().init(std::vector<std::uint8_t>{'a'});
    auto world = std::make_shared<World>(3, 3);

    // a is the entrance; b, its visited (and locked) left neighbour, is drawn and recursed into;
    // c (locked) and d, and b's upper neighbour e, are unexplored.
    auto a = std::make_shared<Room>(), b = std::make_shared<Room>(), c = std::make_shared<Room>(),
         d = std::make_shared<Room>(), e = std::make_shared<Room>();
    a->visited = b->visited = true;
    b->locked = c->locked = true;
    a->connect(Dir::LEFT, b);
    a->connect(Dir::RIGHT, c);
    a->connect(Dir::DOWN, d);
    b->connect(Dir::UP, e);
    world->entrance = a;

    auto map = std::make_shared<MapView>(world, a);
    k.vek->setScene(map);
    step(k);
    const auto& fb = *k.bios->frameBuffer;
    const int line = rom->palette->brightestIndex();

    EXPECT_EQ(fb.at(123, 116), 2) << "a's icon, top-left corner";
    EXPECT_EQ(fb.at(126, 118), 4) << "entrance mark over the icon";
    EXPECT_EQ(fb.at(127, 119), 5) << "player mark last";
    EXPECT_EQ(fb.at(110, 116), 2) << "b, 13 px to the left";
    EXPECT_EQ(fb.at(121, 120), line) << "line a-b between the icons";
    EXPECT_EQ(fb.at(128, 125), line) << "line a-d below a's icon";
    EXPECT_EQ(fb.at(127, 125), *map->clearColorIndex);
    EXPECT_EQ(fb.at(138, 117), 6) << "lock for c, 5 px beyond a's icon";
    EXPECT_EQ(fb.at(143, 122), 6);
    EXPECT_EQ(fb.at(125, 129), 7) << "question for d";
    EXPECT_EQ(fb.at(112, 105), 7) << "question for e, above b";
    EXPECT_EQ(count(k, 0, 0, 256, 240, 2), 80 + 80 - 16) << "two room icons, one under the entrance mark";
    EXPECT_EQ(count(k, 0, 0, 256, 240, 5), 4);
    ASSERT_EQ(map->rendered.size(), 2u);
    EXPECT_EQ(map->rendered[1], b);

    k.vek->keyboard->keyDown(Key::TAB);
    k.vek->keyboard->keyUp(Key::ESCAPE);
    EXPECT_EQ(k.vek->scene(), map) << "only Tab's key-up closes it";

    for (const auto& r : {a, b, c, d, e}) r->connected.clear();  // doors link both ways
}

}  // namespace
