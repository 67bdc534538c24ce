/*
 * Exercises loot collection: each piece carries Spatial, Loot and a Collect naming its collector
 * (the player by default), is pulled toward that collector, and is collected within eight pixels.
 * Collecting sets a "collect" PlayAudio on the collector, puts any item into the collector's
 * Inventory when it has one, and spawns a separate "key" sound entity for keys. allCollected runs
 * once no loot is left. HoldsSounds keeps PlayAudio entities registered so tests can read them
 * back through its entity list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/Collect.hpp"
#include "components/Inventory.hpp"
#include "components/Item.hpp"
#include "components/Loot.hpp"
#include "components/PlayAudio.hpp"
#include "components/Spatial.hpp"
#include "systems/LootCollectionSystem.hpp"
#include "vek/ecs/Engine.hpp"

using namespace components;
using vek::ecs::Engine;
using vek::ecs::Entity;
using vek::ecs::EntityPtr;

namespace {

// Keeps one-off sound entities registered so the tests can see them.
class HoldsSounds : public vek::ecs::System {
    VEK_ECS_CLASS("tests.HoldsSounds")
    HoldsSounds() : System(vek::ecs::classes<PlayAudio>()) {}
};

struct Collecting : ::testing::Test {
    Engine engine;
    std::shared_ptr<systems::LootCollectionSystem> collection =
        engine.addSystem(std::make_shared<systems::LootCollectionSystem>());
    // Added after collection, so it is the one holding the sound entities for inspection.
    std::shared_ptr<HoldsSounds> sounds = engine.addSystem(std::make_shared<HoldsSounds>());
    std::shared_ptr<Inventory> inventory = std::make_shared<Inventory>();
    // The player is not in the engine unless a test adds it; collection still reaches it through
    // the Collect component.
    EntityPtr player = Entity::of({std::make_shared<Spatial>(100, 100), inventory});
    int done = 0;

    Collecting() {
        collection->allCollected = [this] { ++done; };
    }

    // Without an explicit collector, the piece is collected by the player.
    EntityPtr piece(double x, double y, std::shared_ptr<Item> item = nullptr, EntityPtr collector = nullptr) {
        auto e = Entity::of({std::make_shared<Spatial>(x, y), std::make_shared<Loot>(),
                             std::make_shared<Collect>(collector ? collector : player)});
        if (item) e->add(item);
        engine.add({e});
        return e;
    }
    std::vector<std::string> soundEntities() const {
        std::vector<std::string> names;
        for (const auto& e : sounds->entities)
            if (e != player) names.push_back(e->get<PlayAudio>()->name);
        return names;
    }
};

TEST_F(Collecting, PieceWithinEightPixelsIsCollectedAtOnce) {
    // Exactly 8 px away counts as within reach.
    auto near = piece(108, 100);
    engine.update(1.0 / 60);
    EXPECT_EQ(near->engine, nullptr);
    EXPECT_EQ(player->get<PlayAudio>()->name, "collect");
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(inventory->items.empty());  // a coin gives no item
}

TEST_F(Collecting, StepStartsAtZeroAndGrowsFivePixelsPerSecond) {
    auto far = piece(200, 100);
    auto s = far->get<Spatial>();
    engine.update(1.0 / 60);
    EXPECT_EQ(s->x, 200);  // no step in the first update
    engine.update(1.0 / 60);
    // The second update moves 5/60 px: 5 px/s for one elapsed update of 1/60 s.
    EXPECT_DOUBLE_EQ(s->x, 200 - 5.0 / 60);
    EXPECT_EQ(s->y, 100);
    int updates = 2;
    while (far->engine && updates < 120) {
        engine.update(1.0 / 60);
        ++updates;
    }
    // Reaching the player also triggers allCollected, since it was the only piece.
    EXPECT_LT(updates, 60);  // 100 px in under a second at 60 updates per second
    EXPECT_EQ(done, 1);
}

TEST_F(Collecting, PiecesArrivingTogetherAreCollectedInOneUpdateWithOneSound) {
    engine.add({player});  // registered through its sound, so the request is visible
    auto a = piece(101, 100);
    auto stays = piece(300, 100);
    auto b = piece(100, 103);
    engine.update(1.0 / 60);
    EXPECT_EQ(a->engine, nullptr);
    EXPECT_EQ(b->engine, nullptr);
    EXPECT_EQ(stays->engine, &engine);
    EXPECT_EQ(player->get<PlayAudio>()->name, "collect");
    // The far piece remains, so allCollected does not run.
    EXPECT_EQ(done, 0);
}

TEST_F(Collecting, AdjacentPiecesFollowTheWalkRuleOneUpdateApart) {
    auto a = piece(101, 100);
    auto b = piece(100, 103);
    engine.update(1.0 / 60);
    EXPECT_EQ(a->engine, nullptr);
    // One update later, b is collected and, with no loot left, allCollected runs.
    EXPECT_EQ(b->engine, &engine);  // it took a's place in the list during the walk
    engine.update(1.0 / 60);
    EXPECT_EQ(b->engine, nullptr);
    EXPECT_EQ(done, 1);
}

TEST_F(Collecting, KeyGoesIntoTheInventoryWithItsOwnSound) {
    auto key = std::make_shared<Item>(Item::KEY, u"замок");
    auto coin = std::make_shared<Item>("coin", u"");
    piece(100, 100, coin);
    piece(300, 300);
    // The coin and key are collected in one update, coin first; only the key spawns its own sound
    // entity, while the collector still gets "collect".
    piece(104, 100, key);
    engine.update(1.0 / 60);
    ASSERT_EQ(inventory->items.size(), 2u);
    EXPECT_EQ(inventory->items[0], coin);
    EXPECT_EQ(inventory->items[1], key);
    EXPECT_EQ(soundEntities(), (std::vector<std::string>{"key"}));
    EXPECT_EQ(player->get<PlayAudio>()->name, "collect");
}

TEST_F(Collecting, CollectorWithoutInventoryDropsItemsButStillHearsThem) {
    auto bare = Entity::of({std::make_shared<Spatial>(0, 0)});
    // Collected by an entity with no Inventory: the key is dropped, but both sounds still happen
    // and allCollected still runs.
    piece(0, 0, std::make_shared<Item>(Item::KEY, u"замок"), bare);
    engine.update(1.0 / 60);
    EXPECT_EQ(bare->get<PlayAudio>()->name, "collect");
    EXPECT_EQ(soundEntities(), (std::vector<std::string>{"key"}));
    EXPECT_EQ(done, 1);
}

TEST_F(Collecting, DisabledSystemLeavesLootWhereItLies) {
    collection->enabled = false;
    auto near = piece(100, 100);
    engine.update(1.0 / 60);
    EXPECT_EQ(near->engine, &engine);
    collection->enabled = true;
    // Re-enabled with an empty callback, the piece is collected without any call.
    collection->allCollected = {};  // an empty callback is allowed
    engine.update(1.0 / 60);
    EXPECT_EQ(near->engine, nullptr);
}

}  // namespace
