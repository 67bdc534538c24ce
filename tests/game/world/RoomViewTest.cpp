/*
 * Drives a RoomView frame by frame against a test dungeon to check what a player meets in one
 * room: the entry walk, the doors closing, enemies placed on a ring and brought in one by one,
 * typed words killing them, loot collection, the key and lock, and door words. The RoomPlay
 * fixture gives each test a fresh dungeon, room factory and player, and builds views on the
 * dungeon's scene with quotes from its ROM. Time moves only through update calls, so runUntil and
 * run act as the clock and report durations in whole frames. MiniGame plays the scene that swaps
 * views, so a door word can be followed through the scroll into the next room's view and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>

#include "Room.hpp"
#include "RoomView.hpp"
#include "components/Action.hpp"
#include "components/Animation.hpp"
#include "components/Death.hpp"
#include "components/Direction.hpp"
#include "components/Health.hpp"
#include "components/Inventory.hpp"
#include "components/Item.hpp"
#include "components/Loot.hpp"
#include "components/Move.hpp"
#include "components/ParticleEmitter.hpp"
#include "components/Periodical.hpp"
#include "components/Projectile.hpp"
#include "components/Spatial.hpp"
#include "components/Target.hpp"
#include "components/TypingMatch.hpp"
#include "game/world/DungeonRom.hpp"
#include "systems/LootCollectionSystem.hpp"
#include "systems/ParticleSystem.hpp"
#include "systems/QuoteSystem.hpp"
#include "vek/Error.hpp"
#include "vek/ecs/Engine.hpp"
#include "vek/input/KeyboardEvent.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/tiles/Tilemap.hpp"

using namespace components;
using vek::ecs::Entity;
using vek::ecs::EntityPtr;

namespace {

// One 60 Hz step. Every duration measured below is a whole number of these steps, which is why the
// timing checks allow a few frames of slack.
constexpr double kFrame = 1.0 / 60;

// A fresh player for each fixture, at (50, 50), facing down, idle, with an empty inventory and 3
// health. addPlayer moves it, so this starting place never shows in the assertions.
EntityPtr makePlayer() {
    return Entity::of({std::make_shared<Spatial>(50, 50), std::make_shared<Direction>(Dir::DOWN),
                       std::make_shared<Animation>("idle"), std::make_shared<Inventory>(),
                       std::make_shared<Health>(3)});
}

// Tile index at a column and row of the room's map. The cell must exist, since the result of get
// is dereferenced. The door cells checked below are (0, 5) on the left, (15, 5) on the right and
// (7, 0) at the top.
int tile(const Room& r, int col, int row) { return r.tilemap->get(col, row)->index; }

// Frames of the view until pred holds; the time it took, or a failure past the limit.
double runUntil(RoomView& v, const std::function<bool()>& pred, double limit = 10) {
    double t = 0;
    while (!pred()) {
        // The check comes before the step, so a predicate that never holds costs a little over
        // limit seconds of frames. It then records a failure and returns instead of looping
        // forever.
        if (t > limit) {
            ADD_FAILURE() << "not reached within " << limit << " s";
            return t;
        }
        v.update(kFrame);
        t += kFrame;
    }
    // The result is the number of frames run before pred held, as seconds. It is zero when pred
    // already held on entry.
    return t;
}

// Steps about seconds * 60 frames. t accumulates in floating point, so the count may be one above
// the exact ratio.
void run(RoomView& v, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) v.update(kFrame);
}

// The whole word arrives as a single INPUT event, not one key at a time.
void type(RoomView& v, const std::u16string& word) { v.keyboardEvent(vek::input::KeyboardEvent::INPUT(word)); }

// Members are built in declaration order, so each test starts with its own dungeon, an empty room
// factory and a new player.
struct RoomPlay : ::testing::Test {
    dungeon_test::Dungeon d;
    dungeon_test::Rooms rooms;
    EntityPtr player = makePlayer();

    // A view of r on the dungeon's scene. The quote book is read from the dungeon's ROM on each
    // call.
    std::shared_ptr<RoomView> view(const std::shared_ptr<Room>& r) {
        return std::make_shared<RoomView>(*d.scene, r, QuoteBook::of(*d.vek().rom));
    }
};

TEST_F(RoomPlay, KeyRoomPlayedFromTheEntryWalkToClearedAndUnlocked) {
    auto entrance = rooms.make();
    entrance->cleared = entrance->visited = true;
    // Layout: the cleared entrance on the left, the fight room in the middle holding the key, and
    // the locked boss room on the right, whose lock word is the one the key will carry.
    auto r = rooms.make();
    r->level = 0.25;  // two skeletons
    auto boss = rooms.make();
    boss->isBoss = boss->locked = true;
    boss->lock = components::word(u"замок");
    r->hasKey = true;
    r->bossRoom = boss;
    r->connect(Dir::LEFT, entrance);
    r->connect(Dir::RIGHT, boss);

    auto v = view(r);
    // Before the player arrives, the entry door shows open (37) and the door towards the locked
    // room shows its closed form (35).
    EXPECT_EQ(tile(*r, 0, 5), 37);
    EXPECT_EQ(tile(*r, 15, 5), 35);  // towards the lock
    // Entering from the left puts the player on the door cell at x 8. It also sets a 0.25 s Move
    // to x 24, one tile inside.
    v->addPlayer(player, Dir::LEFT);
    const auto ps = player->get<Spatial>();
    EXPECT_EQ(ps->x, 8);
    EXPECT_EQ(ps->y, 120);
    ASSERT_TRUE(player->has<Move>());
    EXPECT_EQ(player->get<Move>()->toX, 24);
    EXPECT_DOUBLE_EQ(player->get<Move>()->time, 0.25);

    // The entry walk, then the doors close and the enemies wait on their ring.
    const double walk = runUntil(*v, [&] { return !v->enemiesAlive.empty(); });
    // runUntil counts whole frames, so the measured time may miss 0.25 s (15 frames) by a frame or
    // two.
    EXPECT_NEAR(walk, 0.25, 2.5 * kFrame);
    // 34 is the closed left door, shown once the enemies are set.
    EXPECT_EQ(tile(*r, 0, 5), 34);
    ASSERT_EQ(v->enemiesAlive.size(), 2u);
    // Two enemies on a ring of radius 48 around (120, 112): i = 0 at angle 0 gives (120, 160), and
    // i = 1 at angle pi gives (120, 64). Each is pushed 48 px right because the player came in
    // from the left.
    const auto a = v->enemiesAlive[0], b = v->enemiesAlive[1];
    EXPECT_NEAR(a->get<Spatial>()->x, 168, 1e-9);  // below the ring centre, pushed right
    EXPECT_NEAR(a->get<Spatial>()->y, 160, 1e-9);
    EXPECT_NEAR(b->get<Spatial>()->x, 168, 1e-9);
    EXPECT_NEAR(b->get<Spatial>()->y, 64, 1e-9);
    // The enemies are placed but not yet in the engine; they are added later, one at a time.
    EXPECT_FALSE(v->engine->inEngine(*a));

    // One by one from 0.25 s, 0.1 s apart, each with a puff; no words before the fight.
    run(*v, 0.3);
    EXPECT_TRUE(v->engine->inEngine(*a));
    EXPECT_FALSE(v->engine->inEngine(*b));
    run(*v, 0.1);
    EXPECT_TRUE(v->engine->inEngine(*b));
    EXPECT_EQ(d.played("puff"), 2);
    EXPECT_FALSE(a->has<TypingMatch>());
    runUntil(
        *v, [&] { return a->has<TypingMatch>(); }, 1.2);
    // Each enemy carries its own word from the quote book built on the dungeon's ROM.
    EXPECT_EQ(a->get<TypingMatch>()->text(), u"aaaaaaaaaa");
    EXPECT_EQ(b->get<TypingMatch>()->text(), u"bbbbbbbbbb");
    // Enemies aim at the player entity that was added.
    EXPECT_EQ(a->get<Target>()->entity, player);

    // A projectile in flight when the last enemy dies bursts.
    const auto shot = Entity::of({std::make_shared<Spatial>(100, 100), std::make_shared<Projectile>()});
    v->engine->add({shot});

    type(*v, u"AAAAAAAAAA");  // the line is lower-cased
    // One frame processes the typed word: a is gone, b remains, the room is not cleared and the
    // shot survives.
    v->update(kFrame);
    EXPECT_FALSE(v->engine->inEngine(*a));
    EXPECT_EQ(v->enemiesAlive.size(), 1u);
    EXPECT_FALSE(r->cleared);
    EXPECT_TRUE(v->engine->inEngine(*shot));
    // Dropped coins stay put until the clearing.
    run(*v, 0.5);
    const auto dropped = v->engine->queryEntities<Loot>();
    ASSERT_FALSE(dropped.empty());
    // One coin's x is kept to prove below that the coin did not move while b was alive.
    const double cx = dropped[0]->get<Spatial>()->x;

    type(*v, b->get<TypingMatch>()->text());
    v->update(kFrame);
    // Killing the last enemy clears the room in the same frame and marks the shot with Death.
    EXPECT_TRUE(r->cleared);
    EXPECT_TRUE(v->enemiesAlive.empty());
    EXPECT_TRUE(shot->has<Death>());
    v->update(kFrame);  // marked behind the death walk's place: it bursts in the next pass
    EXPECT_FALSE(v->engine->inEngine(*shot));
    // The coin is still where it fell, so collection starts only after the clearing.
    EXPECT_EQ(dropped[0]->get<Spatial>()->x, cx);

    // A second later the loot flies in; the doors open when the last piece arrives.
    EXPECT_TRUE(v->doorsEntities.empty());
    const double looting = runUntil(*v, [&] { return !v->doorsEntities.empty(); });
    // More than a second passes: the loot waits a second after the clearing and then has to fly to
    // the player.
    EXPECT_GT(looting, 1.0);
    EXPECT_TRUE(v->engine->queryEntities<Loot>().empty());
    // Once every Loot entity is gone, the collection system is switched off.
    EXPECT_FALSE(v->engine->getSystem<systems::LootCollectionSystem>()->enabled);
    const auto& items = player->get<Inventory>()->items;
    ASSERT_EQ(items.size(), 1u);
    // The collected key holds the boss room's lock word.
    EXPECT_EQ(items[0]->value(), u"замок");
    // The doors open again, but the door towards the still locked boss room keeps tile 35.
    EXPECT_EQ(tile(*r, 0, 5), 37);
    EXPECT_EQ(tile(*r, 15, 5), 35);

    // The door entities come in a fixed order, so in this room the left door is at index 0 and the
    // right door at index 1.
    ASSERT_EQ(v->doorsEntities.size(), 2u);
    const auto left = v->doorsEntities[0], right = v->doorsEntities[1];
    EXPECT_FALSE(left->get<TypingMatch>()->locked);
    // A free door gets a plain word of 4 to 6 letters, while the locked door shows the lock word
    // itself.
    EXPECT_GE(left->get<TypingMatch>()->text().size(), 4u);
    EXPECT_LE(left->get<TypingMatch>()->text().size(), 6u);
    EXPECT_EQ(left->get<Spatial>()->x, 8);
    // The door word sits 18 px above the door cell's y of 120.
    EXPECT_EQ(left->get<Spatial>()->y, 102);
    EXPECT_TRUE(right->get<TypingMatch>()->locked);
    EXPECT_EQ(right->get<TypingMatch>()->text(), u"замок");
    EXPECT_EQ(right->get<Spatial>()->x, 248);

    // The lock word opens the door, renews every word and takes the key.
    run(*v, 0.2);
    type(*v, u"замок");
    v->update(kFrame);
    EXPECT_FALSE(boss->locked);
    // 38 is the right door once it is unlocked.
    EXPECT_EQ(tile(*r, 15, 5), 38);
    // The key leaves the inventory as it is used.
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(d.played("unlock"), 1);
    // Unlocking replaces both door entities. The old two leave the engine and two new ones are
    // appended, so indices 2 and 3 are the new left and right doors, and the right one is no
    // longer locked.
    ASSERT_EQ(v->doorsEntities.size(), 4u);
    EXPECT_FALSE(v->engine->inEngine(*left));
    EXPECT_FALSE(v->engine->inEngine(*right));
    EXPECT_FALSE(v->doorsEntities[3]->get<TypingMatch>()->locked);
    EXPECT_NE(v->doorsEntities[2]->get<TypingMatch>()->text(), v->doorsEntities[3]->get<TypingMatch>()->text());
}

TEST_F(RoomPlay, FirstRoomShowsItsDoorWordsAtOnceOnTheCentreCell) {
    auto e = rooms.make();
    e->cleared = e->visited = true;
    // A neighbour on every side, so four door entities are expected.
    for (Dir side : kAllDirs) e->connect(side, rooms.make());
    auto v = view(e);
    // No side means a start rather than an entry. The player stands on the centre cell with no
    // walk, and a cleared room shows its door words at once.
    v->addPlayer(player, std::nullopt);
    EXPECT_EQ(player->get<Spatial>()->x, 120);
    EXPECT_EQ(player->get<Spatial>()->y, 120);
    EXPECT_FALSE(player->has<Move>());
    ASSERT_EQ(v->doorsEntities.size(), 4u);
    std::set<std::u16string> words;
    for (const auto& door : v->doorsEntities) words.insert(door->get<TypingMatch>()->text());
    // Four distinct words, so no two doors share one and a typed word selects a single door.
    EXPECT_EQ(words.size(), 4u);
    EXPECT_EQ(v->doorsEntities[2]->get<Spatial>()->y, 22);   // UP
    EXPECT_EQ(v->doorsEntities[3]->get<Spatial>()->y, 182);  // DOWN
    run(*v, 1);
    // A cleared room spawns no enemies, even after a second of frames.
    EXPECT_TRUE(v->enemiesAlive.empty());
}

TEST_F(RoomPlay, ClearedRoomEnteredAgainKeepsItsDoorsOpenAndSpawnsNothing) {
    auto r = rooms.make();
    r->cleared = true;
    // Level 1 would bring five skeletons if the room were not cleared.
    r->level = 1;
    r->connect(Dir::UP, rooms.make());
    auto v = view(r);
    v->addPlayer(player, Dir::UP);
    player->add(std::make_shared<Periodical>(0.3, 0.3));  // as a room change leaves it
    // Entering from the top, the walk ends at y 56, the centre of row 1 (map top 32 + 16 + 8).
    EXPECT_EQ(player->get<Move>()->toY, 56);
    runUntil(*v, [&] { return !v->doorsEntities.empty(); });
    // The end of the walk removes the Periodical left by the room change.
    EXPECT_FALSE(player->has<Periodical>());
    // 23 is the open top door. A cleared room opens its doors once the walk ends instead of
    // closing them.
    EXPECT_EQ(tile(*r, 7, 0), 23);
    EXPECT_TRUE(v->enemiesAlive.empty());
    run(*v, 2);
    EXPECT_TRUE(v->engine->queryEntities<Health>().size() == 1);  // the player alone
}

// The expected shift of the ring for one level and one entry side.
struct Ring {
    double level;
    Dir from;
    double shiftX, shiftY;
};
class RingPlacement : public RoomPlay, public ::testing::WithParamInterface<Ring> {};

TEST_P(RingPlacement, EnemiesStandOnARingPushedAwayFromTheEntryDoor) {
    const Ring c = GetParam();
    auto r = rooms.make();
    r->level = c.level;
    auto v = view(r);
    v->addPlayer(player, c.from);
    runUntil(*v, [&] { return !v->enemiesAlive.empty(); });
    const std::size_t n = v->enemiesAlive.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The unshifted place of enemy i out of n is at angle 2 pi i / n from straight down, with
        // x = 120 + 48 sin and y = 112 + 48 cos. For n = 5 and i = 1 the angle is 72 degrees,
        // which gives about (165.6, 126.8).
        const double a = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        const auto s = v->enemiesAlive[i]->get<Spatial>();
        EXPECT_NEAR(s->x, 120 + 48 * std::sin(a) + c.shiftX, 1e-9) << i;
        EXPECT_NEAR(s->y, 112 + 48 * std::cos(a) + c.shiftY, 1e-9) << i;
    }
}

// Level 0 brings one enemy, which stays unshifted whatever the side. Level 1 brings five, pushed
// 48 px horizontally away from a side door or 16 px vertically away from a top or bottom door.
INSTANTIATE_TEST_SUITE_P(RoomView, RingPlacement,
                         ::testing::Values(Ring{0, Dir::LEFT, 0, 0}, Ring{0, Dir::UP, 0, 0}, Ring{1, Dir::LEFT, 48, 0},
                                           Ring{1, Dir::RIGHT, -48, 0}, Ring{1, Dir::UP, 0, 16},
                                           Ring{1, Dir::DOWN, 0, -16}));

TEST_F(RoomPlay, BossDeathSetsTheVictorySceneAndNoDoorWords) {
    auto r = rooms.make();
    r->isBoss = true;
    r->connect(Dir::DOWN, rooms.make());
    auto v = view(r);
    auto win = std::make_shared<vek::Scene>();
    int made = 0;
    // The callback counts its calls, so the test can see that the victory scene is made exactly
    // once.
    v->winScene = [&] {
        ++made;
        return win;
    };
    v->addPlayer(player, Dir::DOWN);
    runUntil(*v, [&] { return !v->enemiesAlive.empty(); });
    ASSERT_EQ(v->enemiesAlive.size(), 1u);
    const auto boss = v->enemiesAlive[0];
    EXPECT_NEAR(boss->get<Spatial>()->y, 160, 1e-9);  // alone: not pushed
    runUntil(
        *v, [&] { return boss->has<TypingMatch>(); }, 2);
    // With health lowered to 5, one completed word kills the boss here.
    boss->get<Health>()->current = 5;
    type(*v, boss->get<TypingMatch>()->text());
    // Three seconds cover the death and the scene change, after which the dungeon's kernel shows
    // the victory scene.
    run(*v, 3);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(d.vek().scene(), win);
    EXPECT_TRUE(r->cleared);
    // No door words appear after the boss falls.
    EXPECT_TRUE(v->doorsEntities.empty());
}

TEST_F(RoomPlay, TwoEnemiesKilledByOneWordClearTheRoomOnce) {
    // A one-word quote: both enemies carry it.
    auto r = rooms.make();
    r->level = 0.25;
    r->connect(Dir::LEFT, rooms.make());
    auto v = view(r);
    // The quote list is replaced by a single word before the player arrives, so every enemy gets
    // the same word.
    v->quoteSystem->setAllQuotes(std::make_shared<const std::vector<std::u16string>>(1, u"zzzzzzzzzz"));
    v->addPlayer(player, Dir::LEFT);
    runUntil(*v, [&] { return !v->enemiesAlive.empty() && v->enemiesAlive[0]->has<TypingMatch>(); });
    ASSERT_EQ(v->enemiesAlive[1]->get<TypingMatch>()->text(), u"zzzzzzzzzz");
    // One typed word completes both matches in the same frame.
    type(*v, u"zzzzzzzzzz");
    v->update(kFrame);
    EXPECT_TRUE(v->enemiesAlive.empty());
    EXPECT_TRUE(r->cleared);
    runUntil(*v, [&] { return !v->doorsEntities.empty(); });
    run(*v, 3);
    // There is still a single door entity three seconds on, for the room's single connection, so
    // the two deaths led to one clearing.
    EXPECT_EQ(v->doorsEntities.size(), 1u);
}

TEST(RoomViewQuotes, AQuoteFileWithoutWordsIsRefused) {
    // The dungeon's quote text here holds only blank lines.
    dungeon_test::Dungeon d(std::make_shared<vek::Scene>(), "\n \n");
    EXPECT_THROW(QuoteBook::of(*d.vek().rom), vek::Error);
}

// Stands in for the game scene: swaps room views as the room view asks.
struct MiniGame : vek::Scene {
    std::shared_ptr<RoomView> roomView;
    EntityPtr player = makePlayer();
    int changes = 0;
    double arrivedX = 0;  // where the scroll left the player
    // Read from the ROM on the first room change and reused for every later view.
    QuoteBook::Quotes quotes;

    void enterRoom(const std::shared_ptr<Room>& room, std::optional<Dir> side) {
        // Taken before anything is removed, so it is where the previous view's scroll left the
        // player.
        arrivedX = player->get<Spatial>()->x;
        if (roomView) {
            // The player leaves the old view's engine before the new view adds it, so it belongs
            // to one engine at a time.
            roomView->removePlayer(player);
            remove(roomView);
        }
        ++changes;
        if (!quotes) quotes = QuoteBook::of(*vek->rom);
        roomView = std::make_shared<RoomView>(*this, room, quotes);
        // A door walk ends by calling this callback, which comes back here and builds the next
        // view.
        roomView->enterRoom = [this](std::shared_ptr<Room> next, Dir from) { enterRoom(next, from); };
        roomView->addPlayer(player, side);
        // The view is added to the scene last, after the player is in place.
        add(roomView);
    }
};

TEST(RoomTransition, DoorWordWalksScrollsAndHandsOverToANewView) {
    // A 30 Hz frame for this test; each kernel frame drives the scene's updates.
    constexpr double kFrame = 1.0 / 30;
    auto game = std::make_shared<MiniGame>();
    dungeon_test::Dungeon d(game);
    dungeon_test::Rooms rooms;
    auto e = rooms.make();
    e->cleared = e->visited = true;
    auto r = rooms.make();
    r->cleared = true;
    e->connect(Dir::RIGHT, r);
    // No side, so the player starts on the centre cell of the entrance.
    game->enterRoom(e, std::nullopt);
    // A weak pointer, so the test can later see that the old view is released once the scene no
    // longer holds it.
    const std::weak_ptr<RoomView> first = game->roomView;
    const auto p = game->player;

    ASSERT_EQ(first.lock()->doorsEntities.size(), 1u);
    first.lock()->keyboardEvent(
        vek::input::KeyboardEvent::INPUT(first.lock()->doorsEntities[0]->get<TypingMatch>()->text()));
    // One frame processes the word. The door entity leaves, the player starts running with a
    // particle emitter, and the step sound waits for the next frame.
    d.kernel.frame(kFrame);
    EXPECT_FALSE(first.lock()->engine->inEngine(*first.lock()->doorsEntities[0]));
    EXPECT_EQ(p->get<Animation>()->current, "run");
    EXPECT_TRUE(p->has<ParticleEmitter>());
    EXPECT_EQ(d.played("step"), 0);
    d.kernel.frame(kFrame);
    EXPECT_EQ(d.played("step"), 1);  // at once, then every 0.3 s
    EXPECT_TRUE(r->tilemap);         // built before the scroll needs it

    // Already on the centre cell: straight on to the right door, 128 px at 64 px/s.
    double t = 2 * kFrame;
    // transitionTilemap is set when the scroll starts. t already counts the two frames that have
    // run.
    while (!first.lock()->transitionTilemap && t < 5) {
        d.kernel.frame(kFrame);
        t += kFrame;
    }
    // Two seconds for 128 px at 64 px/s, from x 120 to 248, within four frames of slack.
    EXPECT_NEAR(t, 2.0, 4 * kFrame);
    EXPECT_EQ(p->get<Direction>()->value, Dir::RIGHT);
    EXPECT_EQ(first.lock()->transitionTilemap, r->tilemap);
    // Particles stop during the scroll, and the next room is marked visited only on arrival.
    EXPECT_FALSE(first.lock()->engine->getSystem<systems::ParticleSystem>()->enabled);
    EXPECT_FALSE(r->visited);

    // The scroll ends with a room change through MiniGame::enterRoom.
    while (game->changes == 1 && t < 8) {
        d.kernel.frame(kFrame);
        t += kFrame;
    }
    ASSERT_EQ(game->changes, 2);
    EXPECT_TRUE(first.expired());          // nothing holds the old view once its last update is over
    EXPECT_EQ(game->arrivedX, 248 - 256);  // off the screen, beside the next room's door
    EXPECT_TRUE(r->visited);
    // Both maps are back at scroll 0 after the handover.
    EXPECT_EQ(e->tilemap->scrollX, 0);
    EXPECT_EQ(r->tilemap->scrollX, 0);
    EXPECT_EQ(e->tilemap->scrollY, 0);
    const auto second = game->roomView;
    // Leaving through the right door enters the next room from its left side.
    EXPECT_EQ(second->playerEnteredFrom, Dir::LEFT);
    EXPECT_EQ(p->engine, second->engine.get());
    // The new view places the player on its left door cell, as in any entry from the left.
    EXPECT_EQ(p->get<Spatial>()->x, 8);
    EXPECT_EQ(p->get<Spatial>()->y, 120);

    // The steps go on through the entry walk, then stop; the cleared room shows its door words.
    const int steps = d.played("step");
    // The second room is cleared, so its door words appear when the entry walk ends.
    while (second->doorsEntities.empty() && t < 10) {
        d.kernel.frame(kFrame);
        t += kFrame;
    }
    // Step sounds may continue during the entry walk. Afterwards the walking state is fully
    // removed and the player idles.
    EXPECT_GE(d.played("step"), steps);
    EXPECT_FALSE(p->has<Periodical>());
    EXPECT_FALSE(p->has<Action>());
    EXPECT_EQ(p->get<Animation>()->current, "idle");
    ASSERT_EQ(second->doorsEntities.size(), 1u);

    // Back through the door it came in by: no walk through the centre.
    second->keyboardEvent(vek::input::KeyboardEvent::INPUT(second->doorsEntities[0]->get<TypingMatch>()->text()));
    // The room's only door is the one the player came in by, so the Move goes straight to that
    // door cell (8, 120).
    d.kernel.frame(kFrame);
    ASSERT_TRUE(p->has<Move>());
    EXPECT_EQ(p->get<Move>()->toX, 8);
    EXPECT_EQ(p->get<Move>()->toY, 120);
    while (game->changes == 2 && t < 16) {
        d.kernel.frame(kFrame);
        t += kFrame;
    }
    EXPECT_EQ(game->changes, 3);
    // Back in the entrance, entered from its right side.
    EXPECT_EQ(game->roomView->room, e);
    EXPECT_EQ(game->roomView->playerEnteredFrom, Dir::RIGHT);
    // Drops the game's own reference and the scene's lists, so the last view is released before
    // the test ends.
    game->roomView.reset();
    game->updateList.clear();
    game->renderList.clear();
}

}  // namespace
