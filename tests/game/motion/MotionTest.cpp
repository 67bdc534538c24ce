/*
 * Exercises motion components: Spatial copying and text, how Move derives its duration, how
 * MoveSystem steps an entity and ends a move, how TurnTo picks a facing, and how TilemapScroll
 * moves a map's scroll. A Move reads its start once at construction and, in these tests, moves at
 * 64 px/s unless given a speed or a time. MoveSystem is expected to leave the entity still on its
 * first update, remove the Move and run its callback in the update it runs out, and only then set
 * the final position. TilemapScroll likewise ends on its target one update after reaching it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "components/Direction.hpp"
#include "components/Move.hpp"
#include "components/Spatial.hpp"
#include "components/TilemapScroll.hpp"
#include "components/TurnTo.hpp"
#include "systems/MoveSystem.hpp"
#include "systems/TilemapScrollSystem.hpp"
#include "systems/TurnToSystem.hpp"
#include "vek/ecs/Engine.hpp"
#include "vek/tiles/Tilemap.hpp"
#include "vek/tiles/Tileset.hpp"

using namespace components;
using vek::ecs::Engine;
using vek::ecs::Entity;
using vek::ecs::EntityPtr;

namespace {

// Keeps an entity with a Spatial registered after its Move is gone, as the game's other systems do.
struct HoldSpatial : vek::ecs::System {
    VEK_ECS_CLASS("test.HoldSpatial")
    HoldSpatial() : System(vek::ecs::classes<Spatial>()) {}
};

struct MotionFixture : ::testing::Test {
    Engine engine;
    std::shared_ptr<systems::MoveSystem> moves = engine.addSystem(std::make_shared<systems::MoveSystem>());

    // Builds the entity but leaves it out of the engine; s returns the Spatial so the test can
    // watch it.
    EntityPtr entityAt(double x, double y, std::shared_ptr<Spatial>& s) {
        s = std::make_shared<Spatial>(x, y);
        auto e = Entity::create();
        e->add(s);
        return e;
    }
};

TEST(SpatialTest, CopiesAndText) {
    Spatial a(1.5, -2);
    auto b = a.clone();
    b->set(3, 4);
    EXPECT_EQ(a.x, 1.5);
    a.copyFrom(*b);
    EXPECT_EQ(a.x, 3);
    EXPECT_EQ(a.y, 4);
    EXPECT_EQ(Spatial(1.5, -2).toString(), "{x : 1.5, y : -2}");
    EXPECT_EQ(Spatial(0.1, 100).toString(), "{x : 0.1, y : 100}");
    // Text uses the shortest number form, and negative zero keeps its sign.
    EXPECT_EQ(Spatial(100000, -0.0).toString(), "{x : 100000, y : -0}");
}

TEST(MoveTest, TimeFromDistanceAndSpeedUnlessGiven) {
    struct Case {
        std::optional<double> time;
        std::optional<double> speed;
        double expected;
    } cases[] = {{{}, {}, 1.0}, {{}, 16.0, 4.0}, {2.0, 16.0, 2.0}, {1.0, {}, 1.0}};
    Spatial from(0, 0);
    for (const auto& c : cases) {
        Move m = c.speed ? Move(from, 64, 0, c.time, *c.speed) : Move(from, 64, 0, c.time);
        EXPECT_EQ(m.time, c.expected);
        EXPECT_EQ(m.elapsed, 0);
        EXPECT_EQ(m.fromX, 0);
        EXPECT_EQ(m.toX, 64);
    }
    // The start is read at construction; the move keeps no link to the Spatial.
    Spatial s(3, 4);
    Move m(s, 0, 0);
    s.set(100, 100);
    EXPECT_EQ(m.fromX, 3);
    EXPECT_EQ(m.fromY, 4);
    // The distance from (3, 4) to (0, 0) is 5 px, so 5/64 s at 64 px/s.
    EXPECT_EQ(m.time, 5.0 / 64);
}

TEST_F(MotionFixture, StepsToTargetThenEndsWithCallbackBeforeFinalPlacement) {
    std::shared_ptr<Spatial> s;
    auto e = entityAt(0, 0, s);
    auto m = e->add(std::make_shared<Move>(*s, 64, 0));
    std::vector<double> seenAtCallback;
    int update = 0, callbackUpdate = 0;
    m->cb = [&] {
        callbackUpdate = update;
        seenAtCallback.push_back(s->x);
        EXPECT_FALSE(e->has<Move>());  // already taken away
    };
    engine.add({e});
    std::vector<double> xs;
    for (update = 1; update <= 6; ++update) {
        engine.update(0.25);
        xs.push_back(s->x);
    }
    // 64 px over 1 s at 0.25 s steps: no motion in update 1, then 16 px per update, reaching 64 in
    // update 5.
    EXPECT_EQ(xs, (std::vector<double>{0, 16, 32, 48, 64, 64}));
    EXPECT_EQ(callbackUpdate, 5);
    // In update 5 the callback sees x still at 48, before the final placement to 64.
    EXPECT_EQ(seenAtCallback, std::vector<double>{48});
    EXPECT_TRUE(moves->entities.empty());
    EXPECT_FALSE(engine.inEngine(*e));  // nothing else wanted it
}

TEST_F(MotionFixture, LargeStepClampsToTargetNeverBeyond) {
    std::shared_ptr<Spatial> s;
    auto e = entityAt(0, 0, s);
    auto m = e->add(std::make_shared<Move>(*s, 64, -32));
    int calls = 0;
    m->cb = [&] { ++calls; };
    engine.add({e});
    // The first 10 s update leaves x at 0 but clamps elapsed to time, and the second places the
    // entity exactly on the target, calling the callback once.
    engine.update(10);
    EXPECT_EQ(s->x, 0);
    EXPECT_EQ(m->elapsed, m->time);
    engine.update(10);
    EXPECT_EQ(s->x, 64);
    EXPECT_EQ(s->y, -32);
    EXPECT_EQ(calls, 1);
}

TEST_F(MotionFixture, CallbackMayChainANewMoveFromThePositionBeforeFinalPlacement) {
    // Keeps the entity registered after its first Move is removed, so the chained Move is still
    // seen by the systems.
    engine.addSystem(std::make_shared<HoldSpatial>());
    std::shared_ptr<Spatial> s;
    auto e = entityAt(0, 0, s);
    auto first = e->add(std::make_shared<Move>(*s, 64, 0));
    std::weak_ptr<Entity> weak = e;
    first->cb = [weak, s] {
        // Built while x is 48 (before the final placement to 64), so the new move runs from (48,
        // 0) to (48, 64) over 64 px, which takes 1 s.
        if (auto self = weak.lock()) self->add(std::make_shared<Move>(*s, 48, 64));  // from (48, 0): 1 s
    };
    engine.add({e});
    for (int i = 0; i < 5; ++i) engine.update(0.25);
    ASSERT_TRUE(e->has<Move>());
    EXPECT_EQ(s->x, 64);  // the old move's final placement
    engine.update(0.25);
    // The chained move's first update puts the entity at its own start, undoing the old move's
    // placement to 64.
    EXPECT_EQ(s->x, 48);
    EXPECT_EQ(s->y, 0);
    engine.update(0.25);
    EXPECT_EQ(s->x, 48);
    // One 0.25 s step of a 1 s, 64 px move covers 16 px.
    EXPECT_EQ(s->y, 16);
}

TEST_F(MotionFixture, MoveOfNoTimeEndsAtOnceOnItsTarget) {
    // Sent to where it stands (time 0 from the distance), and a zero time given for a real distance.
    struct Case {
        double toX, toY;
        std::optional<double> time;
    } cases[] = {{10, 20, std::nullopt}, {64, 8, 0.0}};
    for (const auto& c : cases) {
        std::shared_ptr<Spatial> s;
        auto e = entityAt(10, 20, s);
        auto m = e->add(std::make_shared<Move>(*s, c.toX, c.toY, c.time));
        ASSERT_EQ(m->time, 0);
        int calls = 0;
        m->cb = [&] { ++calls; };
        engine.add({e});
        engine.update(0.0625);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(s->x, c.toX);
        EXPECT_EQ(s->y, c.toY);
        EXPECT_FALSE(e->has<Move>());
    }
}

TEST(TurnToTest, FacesTheTargetAsItMoves) {
    Engine engine;
    engine.addSystem(std::make_shared<systems::TurnToSystem>());
    auto target = std::make_shared<Spatial>(0, 0);
    auto self = std::make_shared<Spatial>(100, 100);
    auto dir = std::make_shared<Direction>(Dir::DOWN);
    engine.add({Entity::of({self, std::make_shared<TurnTo>(target), dir})});
    struct Case {
        double dx, dy;
        Dir expected;
    } cases[] = {{5, -5, Dir::RIGHT}, {-1, -7, Dir::UP},   {0, 0, Dir::RIGHT},
                 {-3, 3, Dir::LEFT},  {0.5, 9, Dir::DOWN}, {-4, 0.25, Dir::LEFT}};
    for (const auto& c : cases) {
        target->set(100 + c.dx, 100 + c.dy);  // the shared Spatial: no new component
        engine.update(0.0625);
        EXPECT_EQ(dir->value, c.expected) << c.dx << ", " << c.dy;
    }
}

TEST(TilemapScrollTest, ScrollsOneUpdateBehindAndEndsOnTarget) {
    Engine engine;
    engine.addSystem(std::make_shared<systems::TilemapScrollSystem>());
    auto map = std::make_shared<vek::tiles::Tilemap>(std::make_shared<vek::tiles::Tileset>(8, 1, 1), 2, 2);
    // Scrolls from (256, 16) to (0, 0); totalTime is 1.0 s.
    auto ts = std::make_shared<TilemapScroll>(map, 256, 16, 0, 0);
    EXPECT_EQ(ts->totalTime, 1.0);
    auto e = Entity::of({ts});
    engine.add({e});
    std::vector<double> xs, ys;
    std::vector<bool> held;
    for (int i = 0; i < 3; ++i) {
        engine.update(0.5);
        xs.push_back(map->scrollX);
        ys.push_back(map->scrollY);
        held.push_back(e->has<TilemapScroll>());
    }
    // At 0.5 s steps, update 1 sets the start, update 2 is halfway, and update 3 reaches the
    // target and removes the component.
    EXPECT_EQ(xs, (std::vector<double>{256, 128, 0}));
    EXPECT_EQ(ys, (std::vector<double>{16, 8, 0}));
    EXPECT_EQ(held, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(engine.inEngine(*e));
}

}  // namespace
