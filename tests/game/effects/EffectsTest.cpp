/*
 * Exercises the particle, lifetime, timer, periodical and audio systems by driving an ECS engine
 * in fixed steps and reading components back after each update. EffectsFixture swaps both random
 * sources for scripted queues in SetUp and restores them in TearDown, so every draw a system makes
 * is known and counted and no script leaks into another test. Most tests step 0.25 s at a time, so
 * times and counts can be traced update by update. PlayAudioFixture seeds a buffer cache with two
 * named sounds, captures trace output, and reads back which mixer channels were started.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "components/Action.hpp"
#include "components/Particle.hpp"
#include "components/ParticleEmitter.hpp"
#include "components/Periodical.hpp"
#include "components/PlayAudio.hpp"
#include "components/Spatial.hpp"
#include "components/Timer.hpp"
#include "components/Ttl.hpp"
#include "support/RecordingFrameBuffer.hpp"
#include "support/TestAudio.hpp"
#include "systems/ParticleEmitSystem.hpp"
#include "systems/ParticleSystem.hpp"
#include "systems/PeriodicalSystem.hpp"
#include "systems/PlayAudioSystem.hpp"
#include "systems/TimerSystem.hpp"
#include "systems/TtlSystem.hpp"
#include "vek/Trace.hpp"
#include "vek/audio/AudioBufferCache.hpp"
#include "vek/ecs/Engine.hpp"
#include "vek/tools/RNG.hpp"

using namespace components;
using vek::ecs::Engine;
using vek::ecs::Entity;
using vek::ecs::EntityPtr;
using vek::tools::RNG;

namespace {

// Draws scripted values, then a fallback once the script runs out.
struct Script {
    std::deque<double> values;
    double fallback = 0;
    // Counts every call, including ones answered by the fallback, so a test can assert exactly how
    // many random numbers a system consumed.
    int draws = 0;
    // Pops the scripted values in order; once the queue is empty, each later call returns the
    // fallback.
    double next() {
        ++draws;
        if (values.empty()) return fallback;
        const double v = values.front();
        values.pop_front();
        return v;
    }
};

// The effect systems in the room's order, with both random sources scripted.
struct EffectsFixture : ::testing::Test {
    // rnd feeds RNG::rnd and platform feeds the platform source; the default-emitter test shows
    // count, colour and angle coming from the first, and distance and life from the second.
    Script rnd, platform;
    RNG::Source savedRnd;
    RNG::Source savedPlatform;

    // The engine must stay declared above the system members: members initialise in declaration
    // order, and each of those initialisers calls addSystem on it, which also fixes the order the
    // systems are added in.
    Engine engine;
    std::shared_ptr<systems::TtlSystem> ttls = engine.addSystem(std::make_shared<systems::TtlSystem>());
    std::shared_ptr<systems::TimerSystem> timers = engine.addSystem(std::make_shared<systems::TimerSystem>());
    std::shared_ptr<systems::ParticleEmitSystem> emitters =
        engine.addSystem(std::make_shared<systems::ParticleEmitSystem>());
    std::shared_ptr<systems::ParticleSystem> particles = engine.addSystem(std::make_shared<systems::ParticleSystem>());
    std::shared_ptr<systems::PeriodicalSystem> periodicals =
        engine.addSystem(std::make_shared<systems::PeriodicalSystem>());

    void SetUp() override {
        savedRnd = RNG::rnd;
        RNG::rnd = [this] { return rnd.next(); };
        // setPlatformSource hands back the previous source, which TearDown puts back.
        savedPlatform = RNG::setPlatformSource([this] { return platform.next(); });
    }
    void TearDown() override {
        RNG::rnd = savedRnd;
        RNG::setPlatformSource(savedPlatform);
    }

    // Each emitter gets a Spatial at (100, 100) unless told otherwise; particles are born relative
    // to it.
    EntityPtr addEmitter(const std::shared_ptr<ParticleEmitter>& e, double x = 100, double y = 100) {
        auto entity = Entity::of({e, std::make_shared<Spatial>(x, y)});
        engine.add({entity});
        return entity;
    }
    // Particles in the order they were made.
    std::vector<EntityPtr> born() const { return engine.queryEntities<Particle>(); }
};

TEST_F(EffectsFixture, DefaultEmitterMakesOneParticleThatMovesInItsBirthUpdate) {
    rnd.values = {0.3, 0.0, 0.25};  // count, colour, angle (a quarter turn: straight down)
    platform.values = {0.5, 0.5};   // distance (radius 0 anyway), life
    auto emitter = std::make_shared<ParticleEmitter>();
    addEmitter(emitter);
    engine.update(0.25);

    auto made = born();
    ASSERT_EQ(made.size(), 1u);
    auto p = made[0]->get<Particle>();
    auto s = made[0]->get<Spatial>();
    auto t = made[0]->get<Ttl>();
    // Colour draw 0.0 is expected to give palette index 8, and the life draw 0.5 a ttl of 1.5.
    EXPECT_EQ(p->color, 8);
    EXPECT_NEAR(p->v.length(), 1.0, 1e-12);
    EXPECT_NEAR(p->v.y, 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(s->x, 100);
    EXPECT_DOUBLE_EQ(s->y, 100.25);  // born at (100, 100), then flown one step at 1 px/s
    EXPECT_EQ(t->ttl, 1.5);
    EXPECT_EQ(t->time, 0);  // ages from the next update on
    // After emitting, the emitter's clock is set back to 1.0 for its next emission.
    EXPECT_EQ(emitter->time, 1.0);
    // Exact draw counts catch any extra or skipped random draw in the emitter.
    EXPECT_EQ(rnd.draws, 3);
    EXPECT_EQ(platform.draws, 2);
}

// The upper bound is excluded: from 5 to 8 with a draw near 1 gives 7, not 8. Without an upper
// bound the count is exactly from, so 3 stays 3, and from 1 to 2 can only give 1.
TEST_F(EffectsFixture, ParticlesPerEmissionStayBelowTheUpperBound) {
    struct Case {
        int from;
        std::optional<int> to;
        double draw;
        size_t expected;
    } cases[] = {{5, 8, 0.999999, 7},
                 {5, 8, 0.0, 5},
                 {3, std::nullopt, 0.999999, 3},
                 {1, 2, 0.999999, 1},
                 {0, std::nullopt, 0.5, 0}};
    for (const auto& c : cases) {
        // Clears the previous case's particles; that case's emitter had count 1, so it already
        // left the engine after its one emission.
        engine.remove(born());
        rnd.values = {c.draw};
        // Later draws, such as colour and angle, take 0.5 once the single scripted count draw is
        // used.
        rnd.fallback = 0.5;
        auto e = std::make_shared<ParticleEmitter>();
        e->perEmit(c.from, c.to);
        e->count = 1;
        addEmitter(e);
        engine.update(0.25);
        EXPECT_EQ(born().size(), c.expected) << c.from;
    }
}

// The start distance is expected to be min + u × (max − min): from 0 to 8 with u = 0.5 gives 4,
// and u = 0 gives 0. Without a max, the distance is min (8) whatever u is.
TEST_F(EffectsFixture, ParticlesStartOnTheRadiusAtTheirOwnAngle) {
    particles->enabled = false;  // held still, as during a room scroll
    struct Case {
        double min;
        std::optional<double> max;
        double u;
        double expected;
    } cases[] = {{8, std::nullopt, 0.75, 8}, {0, 8, 0.5, 4}, {0, 8, 0.0, 0}};
    for (const auto& c : cases) {
        engine.remove(born());
        rnd.values = {0.0, 0.0, 0.125, 0.0, 0.625};  // count, then colour and angle for two particles
        // Per particle, a distance draw then a life draw; both particles get the same distance u,
        // so each case expects one radius.
        platform.values = {c.u, 0.0, c.u, 0.0};
        auto e = std::make_shared<ParticleEmitter>();
        e->perEmit(2);
        e->radius(c.min, c.max);
        e->speed(3);
        e->count = 1;
        addEmitter(e, 50, 60);
        engine.update(0.25);
        auto made = born();
        ASSERT_EQ(made.size(), 2u);
        // Angle draws are fractions of a full turn: 0.125 is 45° and 0.625 is 225°.
        const double angles[] = {2 * std::numbers::pi * 0.125, 2 * std::numbers::pi * 0.625};
        for (int i = 0; i < 2; ++i) {
            auto s = made[i]->get<Spatial>();
            auto p = made[i]->get<Particle>();
            EXPECT_NEAR(std::hypot(s->x - 50, s->y - 60), c.expected, 1e-9);
            EXPECT_NEAR(s->x, 50 + c.expected * std::cos(angles[i]), 1e-9);
            EXPECT_NEAR(s->y, 60 + c.expected * std::sin(angles[i]), 1e-9);
            // Velocity points the same way as the offset from the emitter, scaled to the speed of
            // 3.
            EXPECT_NEAR(p->v.x, 3 * std::cos(angles[i]), 1e-9);
            EXPECT_NEAR(p->v.y, 3 * std::sin(angles[i]), 1e-9);
        }
    }
}

// Count 2 with timeout 0.25 emits in updates 1 and 3; the emitter is removed in the update of its
// last emission, its engine pointer cleared, and the two particles stay.
TEST_F(EffectsFixture, CountedEmitterLeavesTheEngineInItsLastEmission) {
    auto e = std::make_shared<ParticleEmitter>();
    e->count = 2;
    e->emitTimeout = 0.25;
    auto entity = addEmitter(e);
    engine.update(0.25);  // emits
    EXPECT_TRUE(engine.inEngine(*entity));
    engine.update(0.25);  // counts down to 0
    engine.update(0.25);  // emits the last time
    EXPECT_FALSE(engine.inEngine(*entity));
    EXPECT_EQ(entity->engine, nullptr);
    EXPECT_EQ(e->count, 0);
    // The clock is reset to emitTimeout even on the last emission.
    EXPECT_EQ(e->time, 0.25);
    EXPECT_EQ(born().size(), 2u);
}

// Timeout 0.5 at 0.25 s steps gives 0.5 / 0.25 + 1 = 3 updates between emissions, starting with
// the first update: 1, 4, 7.
TEST_F(EffectsFixture, EmitterFiresEveryTimeoutOverDtPlusOneUpdates) {
    auto e = std::make_shared<ParticleEmitter>();
    e->emitTimeout = 0.5;
    // Lifetimes of 100 s keep every particle alive, so a rise in the count means a new emission.
    e->ttlMin = e->ttlMax = 100;
    addEmitter(e);
    std::vector<int> firing;
    size_t before = 0;
    for (int update = 1; update <= 8; ++update) {
        engine.update(0.25);
        if (born().size() > before) firing.push_back(update);
        before = born().size();
    }
    EXPECT_EQ(firing, (std::vector<int>{1, 4, 7}));
}

// Size eases linearly from sizeFrom to sizeTo over the ttl: with 10 to 0 over 2 s, age 0.5 gives
// 7.5, which is drawn with radius 7. Age 2.0 gives size 0, a single pixel, and age 2.0625 gives a
// negative size, drawing nothing.
TEST_F(EffectsFixture, ParticleSizeEasesOverItsLifeAndDrawsFloored) {
    struct Case {
        double age;
        std::optional<int> drawnRadius;  // none: nothing drawn
    } cases[] = {{0.5, 7}, {0.0, 10}, {2.0, 0}, {2.0625, std::nullopt}};
    for (const auto& c : cases) {
        // A fresh engine with no TtlSystem, so nothing advances ttl->time and the size reflects
        // the preset age.
        Engine local;
        auto ps = local.addSystem(std::make_shared<systems::ParticleSystem>());
        auto p = std::make_shared<Particle>();
        p->sizeFrom = 10;
        p->sizeTo = 0;
        p->color = 5;
        auto ttl = std::make_shared<Ttl>(2.0);
        ttl->time = c.age;
        local.add({Entity::of({p, std::make_shared<Spatial>(20.75, 20.5), ttl})});
        local.update(0.0625);
        EXPECT_DOUBLE_EQ(p->size, 10 - 5 * c.age);
        support::RecordingFrameBuffer fb(64, 64, support::greyPalette(8));
        local.render(fb);
        if (!c.drawnRadius) {
            EXPECT_EQ(fb.countNonZero(), 0);
            continue;
        }
        const int r = *c.drawnRadius;
        // The particle at (20.75, 20.5) is drawn around (20, 20); the pixel at 20 + r is lit and
        // the one after it is not, which pins the radius to exactly r.
        EXPECT_EQ(fb.at(20 + r, 20), 5) << c.age;
        EXPECT_EQ(fb.at(20 + r + 1, 20), 0) << c.age;
        EXPECT_EQ(fb.at(20, 20), 5);
    }
}

// Six 0.25 s updates with a 10 s ttl keep the particle alive; with these scripted draws its
// position must stay exactly at the emitter's (10, 10), with no drift.
TEST_F(EffectsFixture, ParticleBornStillNeverMoves) {
    rnd.fallback = 0.1;
    platform.fallback = 0.0;
    auto e = std::make_shared<ParticleEmitter>();
    e->speed(0, 50);
    e->ttlMin = e->ttlMax = 10;
    e->count = 1;
    addEmitter(e, 10, 10);
    for (int i = 0; i < 6; ++i) engine.update(0.25);
    auto made = born();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->get<Spatial>()->x, 10);
    EXPECT_EQ(made[0]->get<Spatial>()->y, 10);
}

TEST_F(EffectsFixture, TtlRemovesTheWholeEntityOnceItsAgeReachesItsLife) {
    auto ttl = std::make_shared<Ttl>(1.0);
    // The Periodical keeps the entity registered with PeriodicalSystem, so the empty periodicals
    // list shows the whole entity left every system, not just the TTL one.
    auto e = Entity::of({ttl, std::make_shared<Periodical>(100, 100)});
    engine.add({e});
    int removedIn = 0;
    for (int update = 1; update <= 6 && !removedIn; ++update) {
        engine.update(0.25);
        if (!engine.inEngine(*e)) removedIn = update;
    }
    // With a 1.0 s life and 0.25 s steps, the age reaches 1.0 after update 4 and the entity is
    // gone in update 5, its age left at 1.0.
    EXPECT_EQ(removedIn, 5);
    EXPECT_EQ(ttl->time, 1.0);
    EXPECT_TRUE(periodicals->entities.empty());
}

TEST_F(EffectsFixture, TimerRunsActionThenFuncInTheUpdateItRunsOut) {
    struct Case {
        double time;
        int expectedUpdate;
    } cases[] = {{1.0, 4}, {0.0, 1}, {0.3, 2}};
    // A timer of 1.0 runs out in update 4 (4 × 0.25), 0.0 in update 1, and 0.3 in update 2, the
    // first update whose total of 0.5 passes 0.3. The Action callback runs before func in that
    // same update.
    for (const auto& c : cases) {
        std::vector<std::string> log;
        // Captured by reference, so each callback logs the update it ran in.
        int update = 0;
        auto t = std::make_shared<Timer>(c.time);
        t->func = [&] { log.push_back("func@" + std::to_string(update)); };
        auto e = Entity::of({std::make_shared<Action>([&] { log.push_back("action@" + std::to_string(update)); }), t});
        engine.add({e});
        for (update = 1; update <= 6; ++update) engine.update(0.25);
        const std::string at = std::to_string(c.expectedUpdate);
        EXPECT_EQ(log, (std::vector<std::string>{"action@" + at, "func@" + at})) << c.time;
        EXPECT_FALSE(e->has<Timer>());
        EXPECT_FALSE(engine.inEngine(*e));  // nothing else here wants an Action
    }
}

TEST_F(EffectsFixture, TimerSetAgainByItsOwnCallbackIsKept) {
    auto e = Entity::create();
    // A weak_ptr, so the callback stored in a component the entity holds does not form a
    // shared_ptr cycle back to the entity.
    std::weak_ptr<Entity> weak = e;
    int fired = 0;
    auto first = std::make_shared<Timer>(0.25);
    first->func = [&, weak] {
        ++fired;
        if (auto self = weak.lock()) {
            auto again = std::make_shared<Timer>(0.5);
            again->func = [&] { ++fired; };
            self->add(again);
        }
    };
    e->add(first);
    engine.add({e});
    engine.update(0.25);
    EXPECT_EQ(fired, 1);
    ASSERT_TRUE(e->has<Timer>());
    // The timer added inside the callback survives the update that fired the old one, with its
    // full 0.5 s still left.
    EXPECT_EQ(e->get<Timer>()->time, 0.5);
    engine.update(0.25);
    engine.update(0.25);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(engine.inEngine(*e));
}

TEST_F(EffectsFixture, PeriodicalFiresFirstThenAfterEachRandomPeriod) {
    rnd.fallback = 0.5;  // rangef(0.25, 0.75): 0.5
    std::vector<std::string> log;
    int update = 0;
    auto c = std::make_shared<Periodical>(0.25, 0.75);
    c->func = [&] { log.push_back("func" + std::to_string(update)); };
    auto e = Entity::of({std::make_shared<Action>([&] { log.push_back("action" + std::to_string(update)); }), c});
    engine.add({e});
    for (update = 1; update <= 7; ++update) engine.update(0.25);
    // It fires in update 1, then every 0.5 / 0.25 + 1 = 3 updates: 4 and 7.
    EXPECT_EQ(log, (std::vector<std::string>{"action1", "func1", "action4", "func4", "action7", "func7"}));
    // One period draw per firing, three firings.
    EXPECT_EQ(rnd.draws, 3);
    EXPECT_TRUE(e->has<Periodical>());
}

struct PlayAudioFixture : ::testing::Test {
    std::shared_ptr<support::TestAudioMixer> mixer = std::make_shared<support::TestAudioMixer>();
    Engine engine;
    std::vector<std::string> traces;
    vek::TraceSink savedSink;

    void SetUp() override {
        mixer->audioBufferCache = std::make_shared<vek::audio::AudioBufferCache>();
        for (const char* name : {"shot", "hit"})
            mixer->audioBufferCache->put(name, std::make_shared<support::TestAudioBuffer>(name, 1, 4, 44100));
        engine.addSystem(std::make_shared<systems::PlayAudioSystem>(mixer));
        // Trace lines go into traces; TearDown puts the old sink back.
        savedSink = vek::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override { vek::setTraceSink(savedSink); }

    // Labels of the created channels that were started at least once.
    std::vector<std::string> started() const {
        std::vector<std::string> out;
        for (const auto& ch : mixer->created)
            if (ch->starts > 0) out.push_back(std::static_pointer_cast<support::TestAudioBuffer>(ch->buffer)->label);
        return out;
    }
};

TEST_F(PlayAudioFixture, PlaysOnceAndTakesTheRequestAway) {
    auto e = Entity::of({std::make_shared<PlayAudio>("shot")});
    engine.add({e});
    engine.update(0.25);
    engine.update(0.25);
    EXPECT_EQ(started(), std::vector<std::string>{"shot"});
    EXPECT_FALSE(e->has<PlayAudio>());
    EXPECT_FALSE(engine.inEngine(*e));
}

TEST_F(PlayAudioFixture, SecondRequestBeforeTheUpdateReplacesTheFirst) {
    auto e = Entity::of({std::make_shared<PlayAudio>("shot")});
    engine.add({e});
    // Adding a second PlayAudio before any update replaces the first, so only "hit" plays.
    e->add(std::make_shared<PlayAudio>("hit"));
    engine.update(0.25);
    EXPECT_EQ(started(), std::vector<std::string>{"hit"});
}

TEST_F(PlayAudioFixture, UnknownSoundPlaysNothingAndIsStillRemoved) {
    auto e = Entity::of({std::make_shared<PlayAudio>("nope")});
    engine.add({e});
    engine.update(0.25);
    EXPECT_TRUE(mixer->created.empty());
    EXPECT_FALSE(e->has<PlayAudio>());
    ASSERT_EQ(traces.size(), 1u);
    // An unknown name creates no channel, still removes the request, and leaves one trace line
    // naming it.
    EXPECT_NE(traces[0].find("nope - no such audio buffer"), std::string::npos);
}

}  // namespace
