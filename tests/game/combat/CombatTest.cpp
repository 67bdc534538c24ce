/*
 * Tests the combat systems of a game on the vek ECS engine: typed words that hurt enemies,
 * floating damage numbers, health bars, deaths that scatter loot, and guns that fire typeable
 * projectiles. The Fight fixture builds one Engine with its systems in a fixed order. It adds
 * Holds systems that keep particle and audio entities registered so tests can count them.
 * ScriptedRandom swaps both RNG sources for cycling lists for the fixture's lifetime. Each test
 * sends text through TypingSystem::keyEvent, steps engine.update by fixed times, then checks
 * components, each entity's engine pointer, or pixels dumped from a RecordingFrameBuffer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "components/Action.hpp"
#include "components/Animation.hpp"
#include "components/DamageDisplay.hpp"
#include "components/Death.hpp"
#include "components/Gun.hpp"
#include "components/Health.hpp"
#include "components/HealthDisplay.hpp"
#include "components/Loot.hpp"
#include "components/LootContainer.hpp"
#include "components/MatchDisplay.hpp"
#include "components/Move.hpp"
#include "components/ParticleEmitter.hpp"
#include "components/PlayAudio.hpp"
#include "components/Projectile.hpp"
#include "components/Shot.hpp"
#include "components/Spatial.hpp"
#include "components/Target.hpp"
#include "components/Timer.hpp"
#include "components/Ttl.hpp"
#include "components/TypingMatch.hpp"
#include "support/RecordingFrameBuffer.hpp"
#include "systems/DamageDisplaySystem.hpp"
#include "systems/DeathSystem.hpp"
#include "systems/GunSystem.hpp"
#include "systems/HealthDisplaySystem.hpp"
#include "systems/MatchDamageSystem.hpp"
#include "systems/MoveSystem.hpp"
#include "systems/ProjectileSystem.hpp"
#include "systems/ShootingSystem.hpp"
#include "systems/TimerSystem.hpp"
#include "systems/TypingSystem.hpp"
#include "vek/ecs/Engine.hpp"
#include "vek/input/KeyboardEvent.hpp"
#include "vek/text/Font.hpp"
#include "vek/tiles/Tileset.hpp"
#include "vek/tools/RNG.hpp"

using namespace components;
using vek::ecs::Engine;
using vek::ecs::Entity;
using vek::ecs::EntityPtr;
using vek::tools::RNG;

namespace {

// Keeps entities of one class registered without doing anything to them, so tests can look at them.
template <class C>
class Holds : public vek::ecs::System {
    // The system is built on the class set of C alone and overrides nothing, so entities carrying
    // C join its entities list and are left as they are.
    VEK_ECS_CLASS("tests.Holds")
    Holds() : System(vek::ecs::classes<C>()) {}
};

// 8-pixel glyphs, each a solid block of index 8.
std::shared_ptr<vek::text::Font> digitFont() {
    // Minus sign, decimal point and digits: every character damageText can produce.
    const std::u16string chars = u"-.0123456789";
    auto ts = std::make_shared<vek::tiles::Tileset>(8, 16, 16);
    // One tile per character of chars, all built the same way, so each glyph draws the same solid
    // block.
    for (std::size_t i = 0; i < chars.size(); ++i) ts->createTile(std::vector<std::uint8_t>(64, 8));
    return std::make_shared<vek::text::Font>("digits", ts, chars);
}

// Both random sources cycle through fixed values, so draws are repeatable and never stick.
struct ScriptedRandom {
    // Initialised before the constructor body runs, so it holds the source that was in place
    // before this object replaced it.
    RNG::Source savedRnd = RNG::rnd;
    // Filled with the value setPlatformSource returns in the constructor, and handed back to it in
    // the destructor.
    RNG::Source savedPlatform;
    // Tests may assign new lists at any time, because the installed lambdas read these members on
    // every draw; each list must stay non-empty, since the draw index is taken modulo its size.
    std::vector<double> rnd{0.5};
    std::vector<double> platform{0.5};
    // The counters only grow; the modulo makes draws wrap, so rnd {0.5} returns 0.5 forever.
    std::size_t nextRnd = 0, nextPlatform = 0;
    ScriptedRandom() {
        // The lambdas capture this, so the object must stay where it is while it is installed; the
        // fixture holds it as a plain member, which meets that.
        RNG::rnd = [this] { return rnd[nextRnd++ % rnd.size()]; };
        savedPlatform = RNG::setPlatformSource([this] { return platform[nextPlatform++ % platform.size()]; });
    }
    ~ScriptedRandom() {
        RNG::rnd = savedRnd;
        RNG::setPlatformSource(savedPlatform);
    }
};

// The fight's systems in the room's relative order, with holders for what the tests inspect.
struct Fight : ::testing::Test {
    // Declared first, so the scripted sources are in place before the engine and systems are
    // built, and are restored only after the engine is destroyed.
    ScriptedRandom random;
    Engine engine;
    // Members start in declaration order, so the systems are added to the engine in exactly the
    // order written here.
    std::shared_ptr<systems::TypingSystem> typing = engine.addSystem(std::make_shared<systems::TypingSystem>(nullptr));
    std::shared_ptr<systems::HealthDisplaySystem> bars =
        engine.addSystem(std::make_shared<systems::HealthDisplaySystem>());
    std::shared_ptr<systems::MatchDamageSystem> damage =
        engine.addSystem(std::make_shared<systems::MatchDamageSystem>());
    std::shared_ptr<systems::MoveSystem> move = engine.addSystem(std::make_shared<systems::MoveSystem>());
    std::shared_ptr<systems::TimerSystem> timer = engine.addSystem(std::make_shared<systems::TimerSystem>());
    std::shared_ptr<systems::DeathSystem> death = engine.addSystem(std::make_shared<systems::DeathSystem>());
    std::shared_ptr<systems::GunSystem> gun = engine.addSystem(std::make_shared<systems::GunSystem>());
    std::shared_ptr<systems::ShootingSystem> shooting = engine.addSystem(std::make_shared<systems::ShootingSystem>());
    std::shared_ptr<systems::ProjectileSystem> projectiles =
        engine.addSystem(std::make_shared<systems::ProjectileSystem>());
    std::shared_ptr<systems::DamageDisplaySystem> numbers =
        engine.addSystem(std::make_shared<systems::DamageDisplaySystem>(digitFont()));
    std::shared_ptr<Holds<ParticleEmitter>> bursts = engine.addSystem(std::make_shared<Holds<ParticleEmitter>>());
    std::shared_ptr<Holds<PlayAudio>> sounds = engine.addSystem(std::make_shared<Holds<PlayAudio>>());

    // Defaults place the enemy at (100, 50); the health value is both its maximum and its starting
    // health.
    EntityPtr enemy(const std::u16string& word, double health, double x = 100, double y = 50) {
        // The bar keeps it registered once its word is gone, as an enemy's sprite does in a room.
        auto e = Entity::of({std::make_shared<Spatial>(x, y), std::make_shared<Health>(health),
                             std::make_shared<TypingMatch>(word), std::make_shared<HealthDisplay>()});
        engine.add({e});
        return e;
    }
    // The whole text goes in as one INPUT event, not one key at a time.
    void type(const std::u16string& text) { typing->keyEvent(vek::input::KeyboardEvent::INPUT(text)); }
    int soundsNamed(const std::string& name) const {
        int n = 0;
        for (const auto& e : sounds->entities)
            if (e->componentCount() == 1 && e->get<PlayAudio>()->name == name) ++n;
        return n;
    }
};

TEST_F(Fight, WordsHurtByTheirLengthAndTheKillDiesInTheSameUpdate) {
    auto skeleton = enemy(u"абвг", 10);
    auto h = skeleton->get<Health>();
    auto m = skeleton->get<TypingMatch>();
    const auto place = skeleton->get<Spatial>();
    std::vector<double> health;
    // Each round puts a new word on the same TypingMatch, types it and steps 0.5 s; the words are
    // 4, 3 and 5 letters long.
    for (const std::u16string word : {u"абвг", u"где", u"ёжзий"}) {
        m->setText(word);
        type(word);
        engine.update(0.5);
        health.push_back(h->current);
    }
    // The damage is the word length, and health is clamped at zero: 10 − 4 = 6, 6 − 3 = 3, then 3
    // − 5 stops at 0.
    EXPECT_EQ(health, (std::vector<double>{6, 3, 0}));
    EXPECT_FALSE(skeleton->has<TypingMatch>());
    EXPECT_TRUE(skeleton->has<Death>());
    // A null engine means the entity was removed within the same update that killed it.
    EXPECT_EQ(skeleton->engine, nullptr);

    // The numbers read minus four, minus three, minus five, and rise 10 px/s from the hit point.
    std::vector<double> shown;
    std::vector<double> heights;
    for (const auto& e : numbers->entities) {
        shown.push_back(e->get<DamageDisplay>()->damage);
        heights.push_back(e->get<Spatial>()->y);
        // Every number, the oldest included after 1.5 s of updates, still has a Ttl of exactly
        // 3.0.
        EXPECT_EQ(e->get<Ttl>()->ttl, 3.0);
    }
    // The third number shows the full 5 even though only 3 health was left.
    EXPECT_EQ(shown, (std::vector<double>{4, 3, 5}));
    // Each number also rises in the update of its hit: 3, 2 and 1 steps of 0.5 s.
    EXPECT_EQ(heights, (std::vector<double>{35, 40, 45}));
    // One standalone hit sound per word.
    EXPECT_EQ(soundsNamed("hit"), 3);

    // The burst stands on the dead entity's own Spatial and fires once.
    ASSERT_EQ(bursts->entities.size(), 1u);
    // Same shared_ptr, so the burst shares the dead entity's Spatial rather than getting its own.
    EXPECT_EQ(bursts->entities[0]->get<Spatial>(), place);
    EXPECT_EQ(bursts->entities[0]->get<ParticleEmitter>()->count, 1);
}

TEST_F(Fight, OneWordKillsEveryEnemyThatCarriesIt) {
    auto a = enemy(u"кот", 3);
    auto b = enemy(u"кот", 3);
    auto c = enemy(u"кот", 10);
    type(u"кот");
    engine.update(0.016);
    // b stood right after a, whose kill took it out of the list mid-walk: it is hit all the same.
    for (const auto& e : {a, b}) {
        EXPECT_EQ(e->get<Health>()->current, 0);
        EXPECT_TRUE(e->has<Death>());
        EXPECT_FALSE(e->has<TypingMatch>());
    }
    // A shared word hurts each carrier by its full length: c loses 3, not a split of it.
    EXPECT_EQ(c->get<Health>()->current, 7);
    // The death walk skips the entity after a removed one, so b goes one update later.
    EXPECT_EQ(a->engine, nullptr);
    EXPECT_EQ(b->engine, &engine);
    engine.update(0.016);
    EXPECT_EQ(b->engine, nullptr);
    EXPECT_EQ(bursts->entities.size(), 2u);
}

TEST_F(Fight, ASecondMatchOnTheDyingOnlyHurtsAndShows) {
    // A separate engine with no DeathSystem, so the Death component added below never removes the
    // entity.
    Engine solo;
    solo.addSystem(std::make_shared<systems::TypingSystem>(nullptr));
    auto hurt = solo.addSystem(std::make_shared<systems::MatchDamageSystem>());
    auto shown = solo.addSystem(std::make_shared<Holds<DamageDisplay>>());
    solo.addSystem(std::make_shared<Holds<PlayAudio>>());
    auto e = Entity::of({std::make_shared<Spatial>(0, 0), std::make_shared<Health>(2),
                         std::make_shared<TypingMatch>(u"да"), std::make_shared<Death>()});
    solo.add({e});
    auto m = e->get<TypingMatch>();
    // Marks the whole word as matched directly, with no typing.
    m->matched = m->text();
    solo.update(0.016);
    // Two letters of damage take health 2 down to 0.
    EXPECT_EQ(e->get<Health>()->current, 0);
    EXPECT_TRUE(e->has<TypingMatch>());  // nothing more is taken or added
    // Exactly one damage number is made for this match.
    EXPECT_EQ(shown->entities.size(), 1u);
    // Health never goes below 0.
    e->get<Health>()->hit(15);
    EXPECT_EQ(e->get<Health>()->current, 0);
}

TEST_F(Fight, DestroyingAProjectileFreesItsGun) {
    auto g = std::make_shared<Gun>();
    // Starts blocked, as it is while a projectile is in flight.
    g->clearToShoot = false;
    auto p = Entity::of({std::make_shared<Spatial>(10, 10), std::make_shared<TypingMatch>(u"ту"),
                         std::make_shared<Health>(1), g, std::make_shared<Projectile>()});
    engine.add({p});
    type(u"ту");
    // Two letters against health 1 kill the projectile in this same update.
    engine.update(0.016);
    // The projectile carries the Gun it came from, so its removal resets that Gun's flag.
    EXPECT_TRUE(g->clearToShoot);
    EXPECT_EQ(p->engine, nullptr);
}

TEST_F(Fight, DeathScattersLootOnARingThenRunsTheAction) {
    // The fourth draw wraps back to 0.0.
    random.platform = {0.0, 0.5, 0.75};
    std::vector<EntityPtr> loot;
    for (int i = 0; i < 3; ++i)
        loot.push_back(Entity::of({std::make_shared<Spatial>(-5, -5), std::make_shared<Loot>()}));
    loot.push_back(Entity::of({std::make_shared<Loot>()}));  // without a place: it gets one
    int actions = 0;
    auto e = Entity::of(
        {std::make_shared<Spatial>(100, 50), std::make_shared<Death>(), std::make_shared<LootContainer>(loot)});
    e->add(std::make_shared<Action>([&] {
        ++actions;
        EXPECT_EQ(e->engine, nullptr);  // runs after the entity left
    }));
    engine.add({e});
    // One update is enough to run the death, hand out the loot and run the action.
    engine.update(0.25);
    EXPECT_EQ(actions, 1);
    // Each radius is 10 plus ten times its draw: 0 → 10, 0.5 → 15, 0.75 → 17.5, then 0 again → 10.
    const double radii[] = {10, 15, 17.5, 10};
    for (std::size_t i = 0; i < loot.size(); ++i) {
        SCOPED_TRACE(i);
        // Angles are spaced by index, a quarter turn apart for the four pieces, whatever the draws
        // were.
        const double a = 2 * std::numbers::pi * static_cast<double>(i) / 4;
        const auto s = loot[i]->get<Spatial>();
        const auto mv = loot[i]->get<Move>();
        ASSERT_TRUE(s && mv);
        EXPECT_EQ(loot[i]->engine, &engine);
        // Every piece starts on the dead entity's spot, the pre-set (-5, -5) included.
        EXPECT_EQ(s->x, 100);
        EXPECT_EQ(s->y, 50);
        EXPECT_DOUBLE_EQ(mv->toX, 100 + radii[i] * std::cos(a));
        EXPECT_DOUBLE_EQ(mv->toY, 50 + radii[i] * std::sin(a));
        // Travel time is radius / 64: for example 15 px takes about 0.234 s, i.e. 64 px/s.
        EXPECT_DOUBLE_EQ(mv->time, radii[i] / 64);
    }
    // Clockwise on screen from the right: the second piece goes down.
    EXPECT_GT(loot[1]->get<Move>()->toY, 50);
}

TEST_F(Fight, DeathWithoutLootOrActionLeavesOnlyTheBurst) {
    auto e = Entity::of({std::make_shared<Spatial>(1, 2), std::make_shared<Death>()});
    engine.add({e});
    engine.update(0.016);
    EXPECT_EQ(e->engine, nullptr);
    // engine.entities is a map keyed by id; the one entry left is the burst, since the dead entity
    // has gone and this test adds nothing else.
    ASSERT_EQ(engine.entities.size(), 1u);
    EXPECT_TRUE(engine.entities.begin()->second->has<ParticleEmitter>());
}

// Health bars.
struct BarCase {
    // Shown as the parameter's name in test output, through PrintTo.
    const char* what;
    double current;
    int height;
    // Expected pixel row; the bar starts at x 92, two columns into the dump.
    std::string row;  // x 90 .. 110
};
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.what; }

class HealthBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(HealthBar, CoversWidthPixelsFromTheLeft) {
    const BarCase& c = GetParam();
    Engine engine;
    auto bars = engine.addSystem(std::make_shared<systems::HealthDisplaySystem>());
    auto d = std::make_shared<HealthDisplay>(16, c.height);
    d->shiftH = 8;
    // Health has maximum 10, so current / 10 of the 16 px is filled.
    engine.add({Entity::of({d, std::make_shared<Health>(10, c.current), std::make_shared<Spatial>(100.5, 40.7)})});
    support::RecordingFrameBuffer fb(256, 240);
    bars->render(fb);
    for (int row = 0; row < c.height; ++row) EXPECT_EQ(fb.dump(90, 48 + row, 21, 1), c.row);
    // The rows just above and just below stay blank, so the bar is exactly c.height rows tall.
    EXPECT_EQ(fb.dump(90, 48 + c.height, 21, 1), std::string(21, '.'));
    EXPECT_EQ(fb.dump(90, 47, 21, 1), std::string(21, '.'));
}

INSTANTIATE_TEST_SUITE_P(Combat, HealthBar,
                         ::testing::Values(BarCase{"full", 10, 1, ".." + std::string(16, '8') + "..."},
                                           BarCase{"half", 5, 2,
                                                   ".." + std::string(8, '8') + std::string(8, '1') + "..."},
                                           BarCase{"empty", 0, 1, ".." + std::string(16, '1') + "..."}));

TEST(DamageNumber, IsCentredByEightPixelsPerCharacterInIndexFive) {
    Engine engine;
    auto numbers = engine.addSystem(std::make_shared<systems::DamageDisplaySystem>(digitFont()));
    auto place = std::make_shared<Spatial>(100, 60);
    engine.add({Entity::of({std::make_shared<DamageDisplay>(5), place})});
    support::RecordingFrameBuffer fb(256, 240);
    numbers->render(fb);
    // "-5" is two 8 px glyphs, 16 px wide; centred on x 100 it spans 92 to 107, inside the 20
    // columns dumped from 90.
    EXPECT_EQ(fb.dump(90, 61, 20, 1), ".." + std::string(16, '5') + "..");
    engine.update(0.5);
    // Half a second at 10 px/s moves it from 60 up to 55.
    EXPECT_EQ(place->y, 55);
    EXPECT_EQ(systems::DamageDisplaySystem::damageText(5), u"-5");
    EXPECT_EQ(systems::DamageDisplaySystem::damageText(12), u"-12");
    // Whole numbers print with no decimal part; fractions keep theirs.
    EXPECT_EQ(systems::DamageDisplaySystem::damageText(2.5), u"-2.5");
    EXPECT_EQ(systems::DamageDisplaySystem::damageText(100000), u"-100000");
}

TEST(DamageNumber, EachNumberShowsItsOwnDamageAfterOthersCameAndWent) {
    Engine engine;
    auto numbers = engine.addSystem(std::make_shared<systems::DamageDisplaySystem>(digitFont()));
    // Centred by its width: "-5" starts at 92, "-12" at 88.
    for (int i = 0; i < 3; ++i) {
        // The damages alternate 5, 12, 5, so each number differs in width from the one just
        // removed.
        const double damage = i % 2 ? 12 : 5;
        auto number = Entity::of({std::make_shared<DamageDisplay>(damage), std::make_shared<Spatial>(100, 60)});
        engine.add({number});
        support::RecordingFrameBuffer fb(256, 240);
        numbers->render(fb);
        // Columns 86 to 89: "-12" is 24 px wide and starts at 88, so the last two columns are
        // filled; "-5" starts at 92 and leaves all four blank.
        EXPECT_EQ(fb.dump(86, 61, 4, 1), damage == 12 ? "..55" : "....") << i;
        engine.remove({number});
        engine.update(0);
    }
    // A number whose damage changes shows the new one.
    auto d = std::make_shared<DamageDisplay>(5);
    engine.add({Entity::of({d, std::make_shared<Spatial>(100, 60)})});
    support::RecordingFrameBuffer first(256, 240), second(256, 240);
    numbers->render(first);
    // Changed on the same component between two renders, with no update in between.
    d->damage = 12;
    numbers->render(second);
    EXPECT_EQ(first.dump(86, 61, 4, 1), "....");
    EXPECT_EQ(second.dump(86, 61, 4, 1), "..55");
}

// Guns.
struct Guns : Fight {
    EntityPtr player = Entity::of({std::make_shared<Spatial>(100, 84), std::make_shared<Health>(3)});
    std::shared_ptr<Gun> g = std::make_shared<Gun>();
    EntityPtr shooter;

    void arm(bool animated, double delay = 5) {
        g->speed = 64;
        g->minDelay = delay;
        g->maxDelay = delay;
        shooter = Entity::of({std::make_shared<Spatial>(100, 20), g, std::make_shared<Target>(player)});
        if (animated) shooter->add(std::make_shared<Animation>("idle"));
        engine.add({shooter});
    }
    // Returns a copy, so later updates that remove projectiles don't change lists already taken.
    std::vector<EntityPtr> inFlight() const { return projectiles->entities; }
};

TEST_F(Guns, DelayThatCrossesZeroShootsOneUpdateLater) {
    random.rnd = {0.5};
    g->time = 0.01;
    g->minDelay = 5;
    g->maxDelay = 10;
    // Shadows the fixture's engine, so only GunSystem sees this entity.
    Engine engine;
    engine.addSystem(std::make_shared<systems::GunSystem>());
    auto e = Entity::of({g, std::make_shared<Target>(player)});
    engine.add({e});
    // 0.01 − 0.016 leaves time just below zero, but no shot is made yet.
    engine.update(0.016);
    EXPECT_FALSE(e->has<Shot>());
    EXPECT_LT(g->time, 0);
    engine.update(0.016);
    EXPECT_TRUE(e->has<Shot>());
    EXPECT_FALSE(g->clearToShoot);
    // With rnd 0.5 the new delay is halfway between 5 and 10, 7.5, added to the negative
    // remainder.
    EXPECT_DOUBLE_EQ(g->time, 0.01 - 0.016 + 7.5);
    engine.update(0.016);  // pending: nothing counts down
    EXPECT_DOUBLE_EQ(g->time, 0.01 - 0.016 + 7.5);
}

TEST_F(Guns, ProjectileFliesToWhereTheTargetStoodAndHurtsOnArrival) {
    arm(false);
    engine.update(0.25);  // shot requested and turned into a timer of no delay
    EXPECT_FALSE(shooter->has<Shot>());
    EXPECT_TRUE(inFlight().empty());
    engine.update(0.25);  // the timer fires
    ASSERT_EQ(inFlight().size(), 1u);
    const EntityPtr p = inFlight()[0];
    EXPECT_EQ(shooter->get<PlayAudio>()->name, "shot");
    // The same Gun object, so destroying this projectile frees the shooter's gun.
    EXPECT_EQ(p->get<Gun>(), g);
    EXPECT_EQ(p->get<Health>()->current, 1);
    EXPECT_EQ(p->get<MatchDisplay>()->shiftY, 16);
    // One syllable, vowel and consonant: every draw of 0.5 passes over the one-in-ten sign.
    EXPECT_EQ(p->get<TypingMatch>()->text().size(), 2u);
    EXPECT_EQ(p->get<ParticleEmitter>()->colors, (std::vector<int>{7, 8}));

    // Moved after launch; the projectile keeps the spot it was aimed at.
    player->get<Spatial>()->set(0, 0);  // it does not follow
    int updates = 0;
    while (p->engine && updates < 20) {
        engine.update(0.25);
        ++updates;
    }
    EXPECT_EQ(updates, 5);  // 64 px at 64 px/s, then the update that ends the move
    EXPECT_EQ(p->get<Spatial>()->x, 100);
    EXPECT_EQ(p->get<Spatial>()->y, 84);
    // One hit per arrival: 3 → 2.
    EXPECT_EQ(player->get<Health>()->current, 2);
    EXPECT_EQ(player->get<PlayAudio>()->name, "hurt");
    EXPECT_TRUE(g->clearToShoot);
}

TEST_F(Guns, AnimatedShooterAimsForOneSecond) {
    arm(true);
    auto a = shooter->get<Animation>();
    engine.update(0.25);
    EXPECT_EQ(a->current, "shot");
    // The shot waits one second behind a Timer while the shot animation plays.
    EXPECT_EQ(shooter->get<Timer>()->time, 1.0);
    for (int i = 0; i < 3; ++i) engine.update(0.25);
    EXPECT_EQ(a->current, "shot");
    EXPECT_TRUE(inFlight().empty());
    // Fourth update after the Timer was set: 4 × 0.25 s reaches its 1.0 s.
    engine.update(0.25);
    EXPECT_EQ(a->current, "idle");
    EXPECT_EQ(inFlight().size(), 1u);
}

TEST_F(Guns, TargetWithHealthThreeDiesAtTheFourthArrival) {
    arm(false, 0);
    std::vector<std::pair<double, bool>> arrivals;
    std::set<int> launched;
    // Stops once Death appears; the 200-update cap only bounds a failing run.
    for (int i = 0; i < 200 && !player->has<Death>(); ++i) {
        engine.update(0.25);
        for (const auto& p : inFlight()) launched.insert(p->id);
        if (player->has<PlayAudio>()) {
            arrivals.emplace_back(player->get<Health>()->current, player->has<Death>());
            // Removed so the next arrival can be told apart by its fresh PlayAudio.
            player->remove<PlayAudio>();
        }
    }
    // Health reaches 0 on the third arrival without Death; Death comes only with the fourth.
    EXPECT_EQ(arrivals, (std::vector<std::pair<double, bool>>{{2, false}, {1, false}, {0, false}, {0, true}}));
    EXPECT_EQ(launched.size(), 4u);
}

TEST_F(Guns, ThreeSourcesLaunchThreeAndAnyOneFreesTheGun) {
    // Offsets from the shooter, one projectile per entry.
    g->sources = {{0, -48}, {-45, -23}, {45, -23}};
    arm(false);
    engine.update(0.25);
    engine.update(0.25);
    const auto flying = inFlight();
    ASSERT_EQ(flying.size(), 3u);
    // Each start is the shooter's (100, 20) plus its offset: (0, −48) gives (100, −28), (−45, −23)
    // gives (55, −3).
    const double starts[3][2] = {{100, -28}, {55, -3}, {145, -3}};
    const std::u16string words[] = {u"аа", u"бб", u"вв"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(flying[i]->get<Move>()->fromX, starts[i][0]);
        EXPECT_EQ(flying[i]->get<Move>()->fromY, starts[i][1]);
        // Distinct words, so typing one hits only that projectile.
        flying[i]->get<TypingMatch>()->setText(words[i]);
    }
    EXPECT_FALSE(g->clearToShoot);
    type(u"бб");
    engine.update(0.016);
    EXPECT_TRUE(g->clearToShoot);
    EXPECT_EQ(flying[1]->engine, nullptr);
    EXPECT_EQ(flying[0]->engine, &engine);
    EXPECT_EQ(flying[2]->engine, &engine);
}

TEST(Projectiles, BlinkTogetherEveryFrameEvenWithNoneOnScreen) {
    Engine engine;
    auto ps = engine.addSystem(std::make_shared<systems::ProjectileSystem>());
    // It is not updatable, so it only renders, and the blink moves on per rendered frame.
    EXPECT_FALSE(ps->updatable);
    auto p = Entity::of({std::make_shared<Projectile>(), std::make_shared<Spatial>(50.9, 50.2)});
    std::vector<int> colours;
    auto frame = [&] {
        support::RecordingFrameBuffer fb(256, 240);
        engine.render(fb);
        // Pixels from column 50 up to 54 are drawn and 55 is left blank.
        EXPECT_EQ(fb.at(55, 50), 0);
        // Records the colour if both ends of the projectile agree, or −1 if they differ.
        colours.push_back(fb.at(54, 50) == fb.at(50, 50) ? fb.at(50, 50) : -1);
    };
    engine.add({p});
    frame();
    frame();
    engine.remove({p});
    frame();
    engine.add({p});
    frame();
    // The frame with no projectile still moves the blink on: 7, 8, nothing drawn, then 8 rather
    // than 7.
    EXPECT_EQ(colours, (std::vector<int>{7, 8, 0, 8}));
}

}  // namespace
