/*
 * Tests the entity-component engine. An entity holds at most one component per exact class key,
 * and an Engine registers an entity with every system whose required classes it holds, re-matching
 * it at once whenever a component is added or removed. Probe systems append each update, render
 * and per-entity visit to a shared log, so most tests compare that log with an expected order, and
 * `onEntity` lets a test change the engine in the middle of a walk. The fixture adds SysA before
 * SysAB, so in fixture tests `a` always runs before `ab`.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek/Error.hpp"
#include "vek/Trace.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/ecs/Component.hpp"
#include "vek/ecs/Engine.hpp"
#include "vek/ecs/Entity.hpp"
#include "vek/ecs/System.hpp"
#include "vek/text/Font.hpp"
#include "vek/tiles/Tileset.hpp"

using namespace vek::ecs;

namespace {

// Two unrelated components. Each is keyed under the name its macro declares, which `classNameOf`
// reads back.
struct A : Component {
    VEK_ECS_CLASS("test.A")
};
struct B : Component {
    VEK_ECS_CLASS("test.B")
};
// A subclass is a class of its own: stored and matched under its own key only.
struct SubA : A {
    VEK_ECS_CLASS("test.SubA")
};
// Forgets to declare itself, so it would pass for A.
struct Undeclared : A {};

// Records what it is asked to do; `onEntity` lets a test change the engine mid-walk.
struct Probe : System {
    // `required` lists the component classes an entity needs for this system. An empty list, as in
    // SysAny, matches any registered entity. `log` is not owned, so it must outlive the probe.
    Probe(std::vector<ClassKey> required, std::string tag, std::vector<std::string>* log)
        : System(std::move(required)), tag(std::move(tag)), log(log) {}
    // The visit is logged before the hook runs, so an entity that removes itself in the hook still
    // shows up in the log.
    void updateEntity(const EntityPtr& e, double) override {
        log->push_back(tag + ":" + std::to_string(e->id));
        if (onEntity) onEntity(e);
    }
    // Logs first, then runs the base update, which the tests show visits each matched entity in
    // turn after the "tag.update" line.
    void update(double dt) override {
        log->push_back(tag + ".update");
        System::update(dt);
    }
    void render(vek::display::FrameBuffer&) override { log->push_back(tag + ".render"); }
    std::string tag;
    std::vector<std::string>* log;
    std::function<void(const EntityPtr&)> onEntity;
};
// Matches entities holding A, whatever else they hold.
struct SysA : Probe {
    VEK_ECS_CLASS("test.SysA")
    explicit SysA(std::vector<std::string>* log) : Probe(classes<A>(), "a", log) {}
};
struct SysAB : Probe {
    VEK_ECS_CLASS("test.SysAB")
    explicit SysAB(std::vector<std::string>* log) : Probe(classes<A, B>(), "ab", log) {}
};
struct SysAny : Probe {
    VEK_ECS_CLASS("test.SysAny")
    explicit SysAny(std::vector<std::string>* log) : Probe({}, "any", log) {}
};

// Collects trace lines for its own lifetime. The destructor puts back the previous sink, so traces
// after the test go where they went before. The sink captures `this`, so the capture must not be
// copied or moved.
class TraceCapture {
public:
    TraceCapture() {
        previous_ = vek::setTraceSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~TraceCapture() { vek::setTraceSink(previous_); }
    std::vector<std::string> lines;

private:
    vek::TraceSink previous_;
};

// Members are built in declaration order: `log` exists before the probes take its address, and `a`
// is added before `ab`.
class EngineTest : public testing::Test {
protected:
    std::vector<std::string> log;
    Engine engine;
    std::shared_ptr<SysA> a = engine.addSystem(std::make_shared<SysA>(&log));
    std::shared_ptr<SysAB> ab = engine.addSystem(std::make_shared<SysAB>(&log));
};

}  // namespace

TEST(EntityTest, IdsCountUpAndComponentsAreKeyedByExactClass) {
    auto first = Entity::create();
    auto second = Entity::create("named");
    // Ids come from one counter shared by `create` and `of`, so each new entity is one higher than
    // the last.
    EXPECT_EQ(second->id, first->id + 1);
    EXPECT_EQ(second->name, "named");
    EXPECT_FALSE(first->name);

    auto e = Entity::of({std::make_shared<SubA>()});
    EXPECT_EQ(e->id, second->id + 1);
    EXPECT_TRUE(e->has<SubA>());
    EXPECT_FALSE(e->has<A>());
    EXPECT_EQ(e->get<A>(), nullptr);

    // With SubA already stored, this A brings the count to 2. Adding `a2` next replaces `a1`, not
    // a third slot.
    auto a1 = e->add(std::make_shared<A>());
    auto a2 = std::make_shared<A>();
    EXPECT_EQ(e->add(a2), a2);
    EXPECT_EQ(e->get<A>(), a2);  // replaced, one per class
    EXPECT_EQ(e->componentCount(), 2u);

    // Removal goes by the argument's class key, so passing `a1` removes `a2`.
    e->remove(a1);  // removes whichever A is stored
    EXPECT_FALSE(e->has<A>());
    e->remove(a1);  // nothing there: nothing happens
    EXPECT_TRUE(e->hasComponents(classes<SubA>()));
    EXPECT_FALSE(e->hasComponents(classes<SubA, B>()));
    EXPECT_TRUE(e->hasComponents({}));

    EXPECT_EQ(classNameOf(classKeyOf<SubA>()), "test.SubA");
    EXPECT_EQ(a2->className(), "test.A");
}

TEST(EntityTest, RejectsNullAndUndeclaredComponents) {
    auto e = Entity::create();
    EXPECT_THROW(e->add(std::shared_ptr<A>()), vek::Error);
    // The undeclared subclass inherits A's key. The error names "test.A", and the entity keeps no
    // component.
    EXPECT_THAT([&] { e->add(std::make_shared<Undeclared>()); },
                testing::ThrowsMessage<vek::Error>(testing::HasSubstr("test.A")));
    EXPECT_EQ(e->componentCount(), 0u);
}

TEST_F(EngineTest, MatchingFollowsComponentsAsTheyComeAndGo) {
    auto e = Entity::of({std::make_shared<A>()});
    engine.add({e});
    EXPECT_TRUE(a->has(*e));
    EXPECT_FALSE(ab->has(*e));
    EXPECT_EQ(e->engine, &engine);
    EXPECT_TRUE(engine.inEngine(*e));

    e->add(std::make_shared<B>());  // eager: joins [A, B] in the same call
    EXPECT_TRUE(ab->has(*e));

    e->remove<B>();
    EXPECT_TRUE(a->has(*e));
    EXPECT_FALSE(ab->has(*e));

    // Removing the last component makes the entity leave the engine, and its engine pointer is
    // reset to null.
    e->remove<A>();  // nothing left: leaves the engine
    EXPECT_FALSE(a->has(*e));
    EXPECT_FALSE(engine.inEngine(*e));
    EXPECT_EQ(e->engine, nullptr);

    // No longer registered: adding only stores.
    e->add(std::make_shared<A>());
    EXPECT_FALSE(a->has(*e));
}

TEST_F(EngineTest, EntityThatNoSystemWantsLeavesOnRematch) {
    auto e = Entity::of({std::make_shared<A>(), std::make_shared<SubA>()});
    engine.add({e});
    // The rematch finds neither SysA nor SysAB satisfied. Being matched by no system is enough to
    // leave, even with components left.
    e->remove<A>();  // SubA remains, but no system wants it
    EXPECT_FALSE(engine.inEngine(*e));
    EXPECT_EQ(e->engine, nullptr);
    EXPECT_TRUE(e->has<SubA>());
}

TEST_F(EngineTest, AddingTwiceKeepsOneOfEach) {
    auto e = Entity::of({std::make_shared<A>(), std::make_shared<B>()});
    // A repeated entity within one call and a second call both leave one registration per system
    // and in the engine.
    engine.add({e, e});
    engine.add({e});
    EXPECT_EQ(a->entities.size(), 1u);
    EXPECT_EQ(ab->entities.size(), 1u);
    EXPECT_EQ(engine.entities.size(), 1u);
}

TEST_F(EngineTest, SecondSystemOfAClassIsIgnored) {
    auto second = std::make_shared<SysA>(&log);
    // `addSystem` returns its argument even when another system of that class is already
    // registered. The second one is not attached and its `engine` stays null.
    EXPECT_EQ(engine.addSystem(second), second);
    EXPECT_EQ(engine.systems.size(), 2u);
    EXPECT_EQ(engine.getSystem<SysA>(), a);
    EXPECT_EQ(second->engine, nullptr);
    EXPECT_EQ(a->engine, &engine);
    EXPECT_EQ(engine.getSystem<SysAny>(), nullptr);
}

TEST(EngineNoSystems, TracesEachEntityAndRegistersNone) {
    TraceCapture traces;
    Engine engine;
    auto e1 = Entity::of({std::make_shared<A>()});
    auto e2 = Entity::create();
    engine.add({e1, e2});
    ASSERT_EQ(traces.lines.size(), 2u);
    // One trace per entity, prefixed by the engine's source file, and neither entity is
    // registered.
    EXPECT_THAT(traces.lines[0], testing::EndsWith(": No matching system"));
    EXPECT_THAT(traces.lines[0], testing::StartsWith("Engine.cpp:"));
    EXPECT_TRUE(engine.queryEntities({}).empty());
    EXPECT_EQ(e1->engine, nullptr);
}

TEST(EngineEmptySystem, MatchesEveryEntityButAnEntityWithoutComponentsStillLeaves) {
    std::vector<std::string> log;
    Engine engine;
    auto any = engine.addSystem(std::make_shared<SysAny>(&log));
    auto bare = Entity::create();
    auto e = Entity::of({std::make_shared<B>()});
    engine.add({bare, e});
    EXPECT_TRUE(any->has(*bare));
    EXPECT_TRUE(any->has(*e));
    e->remove<B>();  // its last component
    EXPECT_FALSE(any->has(*e));
    EXPECT_FALSE(engine.inEngine(*e));
}

TEST_F(EngineTest, QueryAndNames) {
    auto x1 = Entity::create("x");
    x1->add(std::make_shared<A>());
    auto y = Entity::create("y");
    y->add(std::make_shared<A>());
    y->add(std::make_shared<B>());
    auto x2 = Entity::create("x");
    x2->add(std::make_shared<A>());
    engine.add({x2, y, x1});

    // Entities were added as x2, y, x1, yet the query returns them sorted by id.
    EXPECT_THAT(engine.queryEntities<A>(), testing::ElementsAre(x1, y, x2));  // ascending id
    EXPECT_THAT((engine.queryEntities<A, B>()), testing::ElementsAre(y));
    EXPECT_THAT(engine.getByName("x"), testing::ElementsAre(x2, x1));  // order of registration

    EXPECT_TRUE(engine.getByName("nobody").empty());
    // Looking up an unknown name does not create an entry for it.
    EXPECT_EQ(engine.namedEntities.count("nobody"), 0u);

    engine.remove({x2});
    EXPECT_THAT(engine.getByName("x"), testing::ElementsAre(x1));
    engine.remove({x1});
    EXPECT_EQ(engine.namedEntities.count("x"), 1u);  // the list stays, empty
    EXPECT_TRUE(engine.getByName("x").empty());
    EXPECT_TRUE(x2->has<A>());  // components untouched

    // Removing an entity the engine does not hold only clears its engine.
    Engine other;
    auto z = Entity::of({std::make_shared<A>()});
    engine.add({z});
    // `other` never held `z`, yet it clears `z->engine`, while `engine` still counts `z` as
    // registered.
    other.remove({z});
    EXPECT_EQ(z->engine, nullptr);
    EXPECT_TRUE(engine.inEngine(*z));
}

TEST_F(EngineTest, RemovingTheArgumentListsOwnEntriesVisitsEachOnce) {
    // The argument may be a list that the call itself shrinks.
    std::vector<EntityPtr> all;
    for (int i = 0; i < 4; ++i) all.push_back(Entity::of({std::make_shared<A>()}));
    engine.add(all);
    // Passing the system's own list: removing index 0 from [e0,e1,e2,e3] leaves [e1,e2,e3], index
    // 1 then removes e2 and leaves [e1,e3], and index 2 ends the walk.
    engine.remove(a->entities);
    // Walked by index over a shrinking list: every other entity is left behind.
    EXPECT_EQ(a->entities.size(), 2u);
    EXPECT_EQ(engine.entities.size(), 2u);
}

TEST_F(EngineTest, WalkSkipsTheEntityThatTakesARemovedOnesPlaceAndVisitsNewcomers) {
    std::vector<EntityPtr> es;
    for (int i = 0; i < 4; ++i) es.push_back(Entity::of({std::make_shared<A>()}));
    engine.add(es);
    auto newcomer = Entity::of({std::make_shared<A>()});
    a->onEntity = [&](const EntityPtr& e) {
        if (e == es[1]) {
            e->remove<A>();  // leaves the system (and the engine) during its own update
            engine.add({newcomer});
        }
    };
    log.clear();
    // The walk re-reads the list's size at each step, so the newcomer appended during es[1]'s
    // visit is reached in this same pass.
    engine.update(0.1);
    auto id = [](const EntityPtr& e) { return "a:" + std::to_string(e->id); };
    // es[2] moved into es[1]'s place and is not updated in this pass.
    EXPECT_THAT(log, testing::ElementsAre("a.update", id(es[0]), id(es[1]), id(es[3]), id(newcomer), "ab.update"));
    log.clear();
    a->onEntity = nullptr;
    engine.update(0.1);
    // With the hook gone, the order shows that erasing keeps the remaining entities in sequence,
    // with the newcomer at the end.
    EXPECT_THAT(log, testing::ElementsAre("a.update", id(es[0]), id(es[2]), id(es[3]), id(newcomer), "ab.update"));
}

TEST_F(EngineTest, EntityDroppedByEveryoneDuringItsOwnUpdateStaysAliveForIt) {
    std::weak_ptr<Entity> watch;
    {
        // Created in an inner scope, so only the engine and its systems hold the entity once the
        // scope ends.
        auto e = Entity::of({std::make_shared<A>()});
        watch = e;
        engine.add({e});
    }
    a->onEntity = [&](const EntityPtr& e) {
        engine.remove({e});             // the last strong references outside this walk
        e->add(std::make_shared<B>());  // still usable (ASan would catch a freed entity)
        EXPECT_FALSE(engine.inEngine(*e));
    };
    engine.update(0.1);
    // Once its visit is over, nothing holds the entity and it is freed.
    EXPECT_TRUE(watch.expired());
}

TEST(EngineLifetime, EntitiesForgetADestroyedEngine) {
    std::vector<std::string> log;
    auto e = Entity::of({std::make_shared<A>()});
    {
        Engine engine;
        engine.addSystem(std::make_shared<SysA>(&log));
        engine.add({e});
        EXPECT_NE(e->engine, nullptr);
    }
    // Destroying the engine clears the engine pointer of every entity it held.
    EXPECT_EQ(e->engine, nullptr);
    e->add(std::make_shared<B>());  // not registered any more: must not touch the old engine
}

TEST_F(EngineTest, StatsText) {
    for (int i = 0; i < 5; ++i) engine.add({Entity::of({std::make_shared<A>()})});
    engine.addSystem(std::make_shared<SysAny>(&log));
    // Three systems (a, ab, any) and the five entities.
    EXPECT_EQ(engine.statsText(), u"Systems: 3\nEntities: 5");
}

namespace {
struct NullScreen : vek::display::FrameBuffer {
    // 24 by 4 pixels is room for two rows of up to 11 one-pixel glyphs drawn from column 1. Colour
    // writes are discarded.
    NullScreen() : FrameBuffer(24, 4, nullptr) {}
    void setPixel(int, int, const vek::Color32*) override {}
};
}  // namespace

TEST_F(EngineTest, UpdateAndRenderFollowSystemOrderAndFlags) {
    auto any = engine.addSystem(std::make_shared<SysAny>(&log));
    NullScreen screen;
    struct Case {
        Probe* system;
        bool enabled, updatable, renderable;
        std::vector<std::string> expected;
    } cases[] = {
        {a.get(), true, true, true, {"a.update", "ab.update", "any.update", "a.render", "ab.render", "any.render"}},
        {ab.get(), false, true, true, {"a.update", "any.update", "a.render", "any.render"}},
        {a.get(), true, true, false, {"a.update", "ab.update", "any.update", "ab.render", "any.render"}},
        {any.get(), true, false, true, {"a.update", "ab.update", "a.render", "ab.render", "any.render"}},
    };
    // Every flag is reset before each case, so exactly one system differs from the default. A
    // disabled system skips both passes, and each of the other two flags skips only its own pass.
    for (const auto& c : cases) {
        for (Probe* p : {static_cast<Probe*>(a.get()), static_cast<Probe*>(ab.get()), static_cast<Probe*>(any.get())})
            p->enabled = p->updatable = p->renderable = true;
        c.system->enabled = c.enabled;
        c.system->updatable = c.updatable;
        c.system->renderable = c.renderable;
        log.clear();
        engine.update(0.1);
        engine.render(screen);
        EXPECT_EQ(log, c.expected) << c.system->tag;
    }
}

TEST_F(EngineTest, SystemAddedDuringUpdateRunsInTheSamePass) {
    auto any = std::make_shared<SysAny>(&log);
    a->onEntity = [&](const EntityPtr&) { engine.addSystem(any); };
    engine.add({Entity::of({std::make_shared<A>()})});
    engine.update(0.1);
    // The system added from an entity hook is appended and updated last in that same pass.
    EXPECT_EQ(log.back(), "any.update");
}

TEST_F(EngineTest, StatisticsLineIsDrawnAfterTheSystems) {
    // One-pixel glyphs: a letter is a dot of index 9, the space is blank.
    const std::u16string chars = u"SystemsEnti: 0123456789";
    std::vector<std::uint8_t> pixels;
    // A letter's single pixel has index 9 and the space's has 0, so `getIndex` reveals which
    // character landed on each pixel.
    for (char16_t ch : chars) pixels.push_back(ch == u' ' ? 0 : 9);
    auto font = std::make_shared<vek::text::Font>("dots", std::make_shared<vek::tiles::Tileset>(1, pixels), chars);
    NullScreen screen;
    engine.render(screen);
    // Before `showStats`, rendering draws nothing at the stats position.
    EXPECT_EQ(screen.getIndex(1, 1), 0);  // off until asked
    engine.add({Entity::of({std::make_shared<A>()})});
    engine.showStats(font);
    engine.render(screen);
    const std::string rows[] = {"Systems: 2", "Entities: 1"};
    for (int row = 0; row < 2; ++row)
        for (std::size_t col = 0; col < rows[row].size(); ++col)
            EXPECT_EQ(screen.getIndex(1 + int(col), 1 + row), rows[row][col] == ' ' ? 0 : 9) << row << "," << col;
    // Column 0 stays blank: the line is drawn one pixel in from the left edge.
    EXPECT_EQ(screen.getIndex(0, 1), 0);
}
