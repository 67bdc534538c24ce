/*
 * Checks dungeon generation and the assets each room builds. The World tests run under the Seeded
 * fixture. It installs a fixed three-word list for lock words and saves and restores the global
 * random sources, so a test can seed or script draws without affecting others. The large test
 * walks 300 seeds of a 3 x 3 grid and checks the grid, the door graph, the levels by breadth-first
 * distance, and the boss and key rooms. The other tests pin draws to show the middle entrance
 * case, the refusal of small grids, a fresh room map's tiles, and how spawnEnemies builds
 * skeletons, the key and the boss.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <queue>
#include <set>

#include "Room.hpp"
#include "World.hpp"
#include "components/DirSprite.hpp"
#include "components/Direction.hpp"
#include "components/Gun.hpp"
#include "components/Health.hpp"
#include "components/Item.hpp"
#include "components/Loot.hpp"
#include "components/LootContainer.hpp"
#include "components/MatchDisplay.hpp"
#include "components/Sprite.hpp"
#include "game/world/DungeonRom.hpp"
#include "vek/Error.hpp"
#include "vek/display/SpriteObject.hpp"
#include "vek/tiles/Tilemap.hpp"

using vek::tools::RNG;

namespace {

// Saves rnd before emptying it and restores it afterwards, so a scripted rnd in one test never
// reaches the next.
struct Seeded : ::testing::Test {
    RNG::Source savedRnd;
    void SetUp() override {
        savedRnd = RNG::rnd;
        RNG::rnd = {};
        WordProvider::resetInstance();
        // Three lock words as newline-separated UTF-8; a generated lock must be one of them.
        const std::string words = "замок\nключ\nдверь";
        WordProvider::instance().init(std::span(reinterpret_cast<const std::uint8_t*>(words.data()), words.size()));
    }
    void TearDown() override {
        RNG::rnd = savedRnd;
        // Also empties the platform source that a test may have set.
        RNG::setPlatformSource({});
        WordProvider::resetInstance();
    }
};

// The grid cell of a room: line is the row index into roomsMap and col is the column.
struct Where {
    int line;
    int col;
};

// Every structural promise of a generated 3 x 3 dungeon, over many seeds.
TEST_F(Seeded, GeneratedDungeonsAreTreesWithOneLockedBossAndOneKeyRoomElsewhere) {
    std::set<std::pair<int, int>> entrancesSeen;
    // Each seed builds a fresh World, and SCOPED_TRACE names the seed in any failure.
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RNG::seed(seed);
        World w(3, 3);

        std::map<const Room*, Where> cells;
        std::size_t inGrid = 0;
        for (int l = 0; l < 3; ++l)
            for (int c = 0; c < 3; ++c)
                if (const auto& r = w.roomsMap[l][c]) {
                    cells[r.get()] = {l, c};
                    ++inGrid;
                }
        // allRooms must list exactly the rooms present in roomsMap.
        ASSERT_EQ(w.allRooms.size(), inGrid);
        // A 3 x 3 grid holds at most 9 rooms, and generation places at least 4.
        ASSERT_GE(inGrid, 4u);
        ASSERT_LE(inGrid, 9u);
        entrancesSeen.insert({cells[w.entrance.get()].line, cells[w.entrance.get()].col});

        // Doors: only between adjacent cells, both ways, and n - 1 of them.
        int links = 0;
        for (const auto& r : w.allRooms) {
            // connected has an entry for each of the four sides, empty where there is no door.
            ASSERT_EQ(r->connected.size(), 4u);
            for (const auto& [dir, n] : r->connected) {
                if (!n) continue;
                ++links;
                // dirV gives the side's step, x for columns and y for lines. The neighbour must
                // sit exactly one step away and link back through the opposite side.
                const auto v = dirV(dir);
                EXPECT_EQ(cells[n.get()].line, cells[r.get()].line + v.y);
                EXPECT_EQ(cells[n.get()].col, cells[r.get()].col + v.x);
                EXPECT_EQ(n->connected.at(otherSide(dir)), r);
            }
        }
        // Each door is counted once from each end. n rooms joined by n - 1 doors, all reachable as
        // checked below, form a tree.
        EXPECT_EQ(links / 2, static_cast<int>(inGrid) - 1);

        // Levels are door distances from the entrance over the greatest distance.
        std::map<const Room*, int> depth{{w.entrance.get(), 0}};
        std::queue<const Room*> todo;
        todo.push(w.entrance.get());
        int maxDepth = 0;
        while (!todo.empty()) {
            const Room* r = todo.front();
            todo.pop();
            for (const auto& [dir, n] : r->connected)
                if (n && !depth.count(n.get())) {
                    depth[n.get()] = depth[r] + 1;
                    maxDepth = std::max(maxDepth, depth[r] + 1);
                    todo.push(n.get());
                }
        }
        ASSERT_EQ(depth.size(), inGrid);  // a tree: everything reachable with n - 1 doors
        for (std::size_t i = 0; i < w.allRooms.size(); ++i) {
            const auto& r = w.allRooms[i];
            // level = depth / maxDepth, so with maxDepth 4 a room two doors away has level 0.5.
            // allRooms is ordered by non-decreasing level.
            EXPECT_DOUBLE_EQ(r->level, static_cast<double>(depth[r.get()]) / maxDepth);
            if (i > 0) {
                EXPECT_LE(w.allRooms[i - 1]->level, r->level);
            }
        }
        // At least two doors separate the entrance from the deepest room.
        EXPECT_GE(maxDepth, 2);

        EXPECT_TRUE(w.entrance->visited);
        EXPECT_TRUE(w.entrance->cleared);
        EXPECT_EQ(w.entrance->level, 0);
        int bosses = 0, keys = 0;
        for (const auto& r : w.allRooms) {
            if (r->isBoss) {
                ++bosses;
                EXPECT_TRUE(r->locked);
                ASSERT_TRUE(r->lock);
                // The lock is one of the three fixture words.
                EXPECT_TRUE(*r->lock == u"замок" || *r->lock == u"ключ" || *r->lock == u"дверь");
                // The boss sits at level 1, in a deepest room.
                EXPECT_EQ(r->level, 1);
                EXPECT_NE(r, w.entrance);
            } else {
                EXPECT_FALSE(r->locked);
            }
            if (r->hasKey) {
                ++keys;
                EXPECT_FALSE(r->isBoss);
                EXPECT_NE(r, w.entrance);
                ASSERT_TRUE(r->bossRoom);
                EXPECT_TRUE(r->bossRoom->isBoss);
            }
            if (r != w.entrance) {
                EXPECT_FALSE(r->visited);
                EXPECT_FALSE(r->cleared);
            }
        }
        // Exactly one boss and exactly one key room, and only the entrance starts visited and
        // cleared.
        EXPECT_EQ(bosses, 1);
        EXPECT_EQ(keys, 1);
    }
    EXPECT_EQ(entrancesSeen.size(), 9u);  // the entrance can start anywhere
}

// A middle entrance takes all four neighbours; the rest grows from them into the corners.
TEST_F(Seeded, MiddleEntranceTakesEveryNeighbour) {
    // With the platform source fixed at 0.5, the entrance lands on the middle cell, as the first
    // assertion requires.
    RNG::setPlatformSource([] { return 0.5; });
    RNG::rnd = [] { return 0.0; };  // every grown room asks for one more; the first deepest is the boss
    World w(3, 3);
    ASSERT_EQ(w.entrance, w.roomsMap[1][1]);
    for (Dir d : kAllDirs) {
        const auto v = dirV(d);
        const auto& n = w.roomsMap[1 + v.y][1 + v.x];
        ASSERT_TRUE(n);
        EXPECT_EQ(w.entrance->connected.at(d), n);
    }
    // Corners are one door further than the edges.
    for (const auto& r : w.allRooms) {
        if (r == w.entrance) continue;
        const bool edge =
            r == w.roomsMap[0][1] || r == w.roomsMap[1][0] || r == w.roomsMap[1][2] || r == w.roomsMap[2][1];
        // Edges are one door from the middle and corners two, so with maxDepth 2 their levels are
        // 0.5 and 1.0.
        EXPECT_DOUBLE_EQ(r->level, edge ? 0.5 : 1.0);
    }
    // Every rnd draw is 0: the boss is the first deepest room in line-major order, and the key
    // room the first room after the entrance that is not the boss.
    std::vector<std::shared_ptr<Room>> deepest;
    for (const auto& r : w.allRooms)
        if (r->level == 1) deepest.push_back(r);
    ASSERT_FALSE(deepest.empty());
    EXPECT_TRUE(deepest.front()->isBoss);
    // allRooms[0] is the entrance at level 0, so allRooms[1] is the first level-0.5 room and
    // cannot be the boss at level 1.
    EXPECT_TRUE(w.allRooms[1]->hasKey);
    // A draw of 0 picks the first word of the fixture list.
    EXPECT_EQ(*deepest.front()->lock, u"замок");
}

TEST(World, OffsetsAndNeighbours) {
    // Offsets are {line, col}: a line step of -1 is up and a column step of -1 is left.
    EXPECT_EQ(World::toDir({-1, 0}), Dir::UP);
    EXPECT_EQ(World::toDir({1, 0}), Dir::DOWN);
    EXPECT_EQ(World::toDir({0, -1}), Dir::LEFT);
    EXPECT_EQ(World::toDir({0, 1}), Dir::RIGHT);
}

TEST_F(Seeded, GridsTooSmallForABossAndAKeyRoomAreRefused) {
    // Grids of 1 x 1, 1 x 2 and 2 x 1 hold at most two rooms, and each throws vek::Error.
    for (auto [l, c] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 1}}) {
        RNG::seed(3);
        EXPECT_THROW(World(l, c), vek::Error);
    }
}

struct RoomAssets : ::testing::Test {
    dungeon_test::Dungeon d;
};

TEST_F(RoomAssets, FreshMapHasWallsCornersRandomFloorAndDoorsClosedOnlyTowardsTheLock) {
    dungeon_test::Rooms rooms;
    auto room = rooms.make();
    auto left = rooms.make();
    auto up = rooms.make();
    // A locked neighbour above and an open one on the left; the right and bottom walls have no
    // door.
    up->locked = true;
    room->connect(Dir::LEFT, left);
    room->connect(Dir::UP, up);
    int draws = 0;
    // Scripted draws cycling 1/3, 2/3, 0, counting each call.
    RNG::rnd = [&draws] { return (++draws % 3) / 3.0; };
    room->initTilemap(d.vek());
    // One draw per floor cell: the 16 x 11 map has (16 - 2) x (11 - 2) = 126 interior cells.
    EXPECT_EQ(draws, 126);
    const auto& m = *room->tilemap;
    EXPECT_EQ(m.hTiles, 16);
    EXPECT_EQ(m.vTiles, 11);
    EXPECT_FALSE(m.wrap);
    EXPECT_EQ(m.x, 0);
    // The map sits 32 px down the screen, at x 0.
    EXPECT_EQ(m.y, 32);

    // Corners are 29, 28, 31 and 33. 37 is the open left door and 22 the closed top door towards
    // the locked room. 27 is on the right wall and 32 on the bottom wall, where no door exists.
    std::map<std::pair<int, int>, int> expect = {{{0, 0}, 29}, {{15, 0}, 28}, {{0, 10}, 31}, {{15, 10}, 33},
                                                 {{0, 5}, 37}, {{7, 0}, 22},  {{15, 5}, 27}, {{7, 10}, 32}};
    for (const auto& [cell, index] : expect) {
        SCOPED_TRACE(std::to_string(cell.first) + "," + std::to_string(cell.second));
        ASSERT_TRUE(m.get(cell.first, cell.second));
        EXPECT_EQ(m.get(cell.first, cell.second)->index, index);
    }
    // Floor draws run row by row: 1/3, 2/3, 0 -> 20, 21, 1.
    EXPECT_EQ(m.get(1, 1)->index, 20);
    EXPECT_EQ(m.get(2, 1)->index, 21);
    EXPECT_EQ(m.get(3, 1)->index, 1);
    for (int row = 0; row < 11; ++row)
        for (int col = 0; col < 16; ++col) {
            const auto c = m.get(col, row);
            ASSERT_TRUE(c);
            // No tile carries a flip, a rotation or a colour map.
            EXPECT_FALSE(c->flipX || c->flipY || c->rot90cw || c->colorMap);
            // The top wall is 3 except for the door column 7, the bottom row is all 32, and the
            // left wall is 30 except for the door row 5.
            if (row == 0 && col > 0 && col < 15 && col != 7) {
                EXPECT_EQ(c->index, 3);
            }
            if (row == 10 && col > 0 && col < 15) {
                EXPECT_EQ(c->index, 32);
            }
            if (col == 0 && row > 0 && row < 10 && row != 5) {
                EXPECT_EQ(c->index, 30);
            }
        }

    // closeDoors turns the open left door into 34.
    room->closeDoors();
    EXPECT_EQ(m.get(0, 5)->index, 34);
    up->locked = false;
    // After the neighbour is unlocked, openDoors opens both doors: the top one becomes 23 and the
    // left one returns to 37.
    room->openDoors();
    EXPECT_EQ(m.get(7, 0)->index, 23);
    EXPECT_EQ(m.get(0, 5)->index, 37);
}

TEST_F(RoomAssets, SkeletonCountFollowsTheLevel) {
    // The cases fit 1 + floor(4 * level), so 0.74 gives 1 + 2 = 3 and 0.75 gives 1 + 3 = 4.
    const std::pair<double, std::size_t> cases[] = {{0, 1}, {0.25, 2}, {0.5, 3}, {0.74, 3}, {0.75, 4}, {1, 5}};
    for (auto [level, count] : cases) {
        Room r;
        r.level = level;
        const auto enemies = r.spawnEnemies(d.vek());
        ASSERT_EQ(enemies.size(), count) << level;
        for (const auto& e : enemies) {
            EXPECT_TRUE(e->has<components::DirSprite>());
            // Every skeleton has 10 health, a word shown 18 px off, and gun delays of 5 to 10 with
            // a first shot time in [0, 10). It carries 1 to 3 coins, which are plain Loot with
            // still sprites.
            EXPECT_EQ(e->get<components::Health>()->current, 10);
            EXPECT_EQ(e->get<components::MatchDisplay>()->shiftY, 18);
            const auto gun = e->get<components::Gun>();
            EXPECT_EQ(gun->minDelay, 5);
            EXPECT_EQ(gun->maxDelay, 10);
            EXPECT_GE(gun->time, 0);
            EXPECT_LT(gun->time, 10);
            const auto coins = e->get<components::LootContainer>()->loot;
            EXPECT_GE(coins.size(), 1u);
            EXPECT_LE(coins.size(), 3u);
            for (const auto& c : coins) {
                EXPECT_TRUE(c->has<components::Loot>());
                EXPECT_FALSE(c->has<components::Item>());
                EXPECT_FALSE(c->get<components::Sprite>()->sprite->playing);
            }
        }
    }
}

TEST_F(RoomAssets, TheKeyFollowsTheCoinsOfExactlyOneSkeleton) {
    auto boss = std::make_shared<Room>();
    boss->lock = components::word(u"замок");
    Room r;
    // Level 1 gives five skeletons, so the holder draw chooses among five.
    r.level = 1;
    r.hasKey = true;
    r.bossRoom = boss;
    // Every skeleton draws coins then its gun; the last draw picks the holder: the third.
    std::deque<double> script;
    for (int i = 0; i < 5; ++i) script.insert(script.end(), {0.0, 0.5});
    // The final 0.5 over five skeletons lands on index 2.
    script.push_back(0.5);
    RNG::rnd = [&script] {
        // Once the script runs out, every draw is 0.
        const double v = script.empty() ? 0 : script.front();
        if (!script.empty()) script.pop_front();
        return v;
    };
    const auto enemies = r.spawnEnemies(d.vek());
    ASSERT_EQ(enemies.size(), 5u);
    int holders = 0;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        // A gun draw of 0.5 gives a first shot time of 5, half of the [0, 10) range seen in the
        // previous test.
        EXPECT_DOUBLE_EQ(enemies[i]->get<components::Gun>()->time, 5);
        const auto& loot = enemies[i]->get<components::LootContainer>()->loot;
        const auto item = loot.back()->get<components::Item>();
        if (!item) {
            // A coin draw of 0.0 gives one coin, and the holder gets the key appended after it.
            EXPECT_EQ(loot.size(), 1u);
            continue;
        }
        ++holders;
        EXPECT_EQ(i, 2u);
        ASSERT_EQ(loot.size(), 2u);
        EXPECT_EQ(item->name, "key");
        EXPECT_EQ(item->value(), u"замок");
        // Unlike the coins, the key's sprite is playing.
        EXPECT_TRUE(loot.back()->get<components::Sprite>()->sprite->playing);
    }
    EXPECT_EQ(holders, 1);
}

TEST_F(RoomAssets, TheBossComesAloneWithThreeSourcesAndNoFacing) {
    Room r;
    r.isBoss = true;
    r.hasKey = true;  // ignored for the boss
    const auto enemies = r.spawnEnemies(d.vek());
    ASSERT_EQ(enemies.size(), 1u);
    const auto& b = enemies[0];
    // The boss has no facing and no loot: no Direction, no DirSprite and no LootContainer.
    EXPECT_FALSE(b->has<components::Direction>());
    EXPECT_FALSE(b->has<components::DirSprite>());
    EXPECT_FALSE(b->has<components::LootContainer>());
    EXPECT_EQ(b->get<components::Sprite>()->anchorY, 0.75);
    EXPECT_EQ(b->get<components::Health>()->max, 100);
    EXPECT_EQ(b->get<components::MatchDisplay>()->shiftY, 80);
    const auto g = b->get<components::Gun>();
    EXPECT_EQ(g->time, 4);
    EXPECT_EQ(g->speed, 10);
    // Three shot sources: one 48 px up and two 45 px to either side.
    ASSERT_EQ(g->sources.size(), 3u);
    EXPECT_EQ(g->sources[0].y, -48);
    EXPECT_EQ(g->sources[1].x, -45);
    EXPECT_EQ(g->sources[2].x, 45);
    EXPECT_EQ(g->sources[2].y, -23);
}

}  // namespace
