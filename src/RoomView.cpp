/*
 * Runs one dungeon room on its own engine as a chain of deferred steps. addPlayer walks the player
 * in from a door, and onEntered either shows door words or closes the doors and spawns enemies on
 * timers. Each enemy's Action re-sweeps the survivors, and the last death leads through loot
 * collection to door words. A typed door word either unlocks a locked neighbour or starts the
 * transit: walk to the centre, walk to the door, scroll both maps, then hand the next room to
 * enterRoom. Every deferred step goes through later(), so it does nothing once the view is gone.
 */
#include "RoomView.hpp"

#include "plat/Heap.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <string>

#include "RomNeeds.hpp"
#include "WordProvider.hpp"
#include "components/Action.hpp"
#include "components/Animation.hpp"
#include "components/Collect.hpp"
#include "components/Death.hpp"
#include "components/Direction.hpp"
#include "components/HealthDisplay.hpp"
#include "components/Inventory.hpp"
#include "components/Item.hpp"
#include "components/Loot.hpp"
#include "components/MatchDisplay.hpp"
#include "components/Move.hpp"
#include "components/ParticleEmitter.hpp"
#include "components/Periodical.hpp"
#include "components/PlayAudio.hpp"
#include "components/Projectile.hpp"
#include "components/Quote.hpp"
#include "components/Spatial.hpp"
#include "components/Target.hpp"
#include "components/TilemapScroll.hpp"
#include "components/Timer.hpp"
#include "components/TurnTo.hpp"
#include "components/TypingMatch.hpp"
#include "systems/AnimationSystem.hpp"
#include "systems/DamageDisplaySystem.hpp"
#include "systems/DeathSystem.hpp"
#include "systems/DirSpriteSystem.hpp"
#include "systems/GunSystem.hpp"
#include "systems/HealthDisplaySystem.hpp"
#include "systems/LootCollectionSystem.hpp"
#include "systems/MatchActionSystem.hpp"
#include "systems/MatchDamageSystem.hpp"
#include "systems/MoveSystem.hpp"
#include "systems/ParticleEmitSystem.hpp"
#include "systems/ParticleSystem.hpp"
#include "systems/PeriodicalSystem.hpp"
#include "systems/PlayAudioSystem.hpp"
#include "systems/ProjectileSystem.hpp"
#include "systems/QuoteSystem.hpp"
#include "systems/ShootingSystem.hpp"
#include "systems/SpriteSystem.hpp"
#include "systems/TilemapScrollSystem.hpp"
#include "systems/TimerSystem.hpp"
#include "systems/TtlSystem.hpp"
#include "systems/TurnToSystem.hpp"
#include "systems/TypingMatchDisplaySystem.hpp"
#include "systems/TypingSystem.hpp"
#include "vek/Error.hpp"
#include "vek/Scene.hpp"
#include "vek/Trace.hpp"
#include "vek/VEK.hpp"
#include "vek/ecs/Engine.hpp"
#include "vek/input/KeyboardEvent.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/tiles/Tilemap.hpp"

using vek::ecs::Entity;
using vek::ecs::EntityPtr;

namespace {

// Used only when two or more enemies appear: the ring is pushed back along the vector of the side
// the player entered by, so it does not crowd the door.
constexpr double kRingShiftX = 48;      // px, away from a side door
constexpr double kRingShiftY = 16;      // px, away from the top or bottom door
constexpr double kRingAbove = 8;        // px, ring centre above the centre cell's
// Enemy i appears at kSpawnStart + kSpawnInterval * i; with three enemies that is 0.25, 0.35 and
// 0.45 s.
constexpr double kSpawnStart = 0.25;    // s, the first enemy's appearance
constexpr double kSpawnInterval = 0.1;  // s, between appearances
constexpr double kFightDelay = 1.0;     // s, after the last timer
constexpr double kLootDelay = 1.0;      // s, after the last death
constexpr double kDoorWordAbove = 10;   // px above the door cell's top
constexpr double kStepPeriod = 0.3;     // s
// Door words are generated with this many syllables; locked doors use their neighbour's lock word
// instead.
constexpr int kDoorWordSyllables = 2;

// The scroll of a room change by exit side: where the next map starts, which is also how far the
// player rides along.
RoomView::Point scrollFor(Dir exit) {
    // One whole room in pixels; the next map starts this far off and scrolls to zero while the
    // current map scrolls the same distance the other way.
    const double w = Room::kCols * RoomView::kTile;
    const double h = Room::kRows * RoomView::kTile;
    switch (exit) {
        case Dir::LEFT: return {w, 0};
        case Dir::RIGHT: return {-w, 0};
        case Dir::UP: return {0, h};
        case Dir::DOWN: return {0, -h};
    }
    // Reached only for a Dir outside the four cases, which gives no scroll at all.
    return {0, 0};
}

}  // namespace

// The room and kernel are checked before anything uses them. The map is built only on the room's
// first showing, so a revisited room keeps its map. The constructor calls no later(), since
// weak_from_this is still empty here.
RoomView::RoomView(vek::Scene& gameScene, std::shared_ptr<Room> r, systems::QuoteSystem::Quotes quotes)
    : room(std::move(r)), engine(std::make_shared<vek::ecs::Engine>()), vek(gameScene.vek), game(&gameScene) {
    if (!vek) throw vek::Error("The room view needs an attached scene");
    if (!room) throw vek::Error("The room view needs a room");
    const plat::heap::Task stage(room->isBoss ? "building the boss room" : "building a room");
    if (!room->tilemap) room->initTilemap(*vek);
    tilemap = room->tilemap;
    setupSystems(std::move(quotes));
}

RoomView::~RoomView() = default;

// The returned closure holds the view weakly and locks it for the call, so a timer or Move
// callback that fires after the view is dropped does nothing. The assert catches a call made
// before a shared_ptr owns the view, such as one from the constructor.
std::function<void()> RoomView::later(std::function<void(RoomView&)> f) {
    assert(!weak_from_this().expired() && "room views are held by shared pointer");
    return [w = weak_from_this(), f = std::move(f)] {
        if (const auto self = w.lock()) f(*self);
    };
}

void RoomView::setupSystems(systems::QuoteSystem::Quotes quotes) {
    auto font = vek->defaultFont;
    // typingSystem and quoteSystem are kept as fields for keyboardEvent and for the enemies'
    // words.
    engine->addSystem(std::make_shared<systems::TtlSystem>());
    typingSystem = engine->addSystem(std::make_shared<systems::TypingSystem>(font));
    engine->addSystem(std::make_shared<systems::HealthDisplaySystem>());
    engine->addSystem(std::make_shared<systems::MatchActionSystem>());
    engine->addSystem(std::make_shared<systems::MatchDamageSystem>());
    engine->addSystem(std::make_shared<systems::MoveSystem>());
    engine->addSystem(std::make_shared<systems::TilemapScrollSystem>());
    engine->addSystem(std::make_shared<systems::TimerSystem>());
    engine->addSystem(std::make_shared<systems::SpriteSystem>());
    engine->addSystem(std::make_shared<systems::AnimationSystem>());
    engine->addSystem(std::make_shared<systems::DirSpriteSystem>());
    engine->addSystem(std::make_shared<systems::ParticleEmitSystem>());
    engine->addSystem(std::make_shared<systems::ParticleSystem>());
    engine->addSystem(std::make_shared<systems::PlayAudioSystem>(game->audioMixer));
    engine->addSystem(std::make_shared<systems::DeathSystem>());
    // Starts disabled; collectLoot turns it on and onCollected turns it off again.
    engine->addSystem(std::make_shared<systems::LootCollectionSystem>())->enabled = false;
    engine->addSystem(std::make_shared<systems::PeriodicalSystem>());
    engine->addSystem(std::make_shared<systems::TurnToSystem>());
    engine->addSystem(std::make_shared<systems::GunSystem>());
    engine->addSystem(std::make_shared<systems::ShootingSystem>());
    engine->addSystem(std::make_shared<systems::ProjectileSystem>());
    engine->addSystem(std::make_shared<systems::DamageDisplaySystem>(font));
    engine->addSystem(std::make_shared<systems::TypingMatchDisplaySystem>(font));
    // Last: an enemy gets its next word only after every other system has seen the full match.
    quoteSystem = engine->addSystem(std::make_shared<systems::QuoteSystem>(std::move(quotes)));
}

void RoomView::update(double dt) {
    const plat::heap::Task stage(room->isBoss ? "playing the boss room" : "playing a room");
    // A callback run by this update may lead the game to drop its reference to this view, so keep
    // holds the view to the end of the call. eng keeps the engine alive even if the field changes.
    const auto keep = weak_from_this().lock();  // the engine's callbacks may drop this view
    const auto eng = engine;
    eng->update(dt);
}

// Drawn in this order so the entities lie over both the room map and the next room's map while
// they scroll.
void RoomView::render(vek::display::FrameBuffer& frameBuffer) {
    tilemap->render(frameBuffer);
    if (transitionTilemap) transitionTilemap->render(frameBuffer);
    engine->render(frameBuffer);
}

void RoomView::keyboardEvent(const vek::input::KeyboardEvent& event) {
    const plat::heap::Task stage(room->isBoss ? "playing the boss room" : "playing a room");
    // A completed word runs its action inside keyEvent, and that action can start a transit or
    // change the scene, hence the same hold as in update.
    const auto keep = weak_from_this().lock();
    typingSystem->keyEvent(event);
}

// Returns the centre of the cell, offset by the map's position. For example, with a 16-px tile and
// the map at (0, 8), cell {3, 2} gives (56, 48).
RoomView::Point RoomView::tilePos(const Room::Cell& cell) const {
    return {kTile * cell[0] + tilemap->x + kTile / 2, kTile * cell[1] + tilemap->y + kTile / 2};
}

// With no entry side, the player is placed on the centre cell and door words appear at once, with
// no enemies. With a side, the player starts on that door cell and walks one tile inward;
// onEntered runs on arrival.
void RoomView::addPlayer(const EntityPtr& p, std::optional<Dir> dir) {
    engine->add({p});
    playerEnteredFrom = dir;
    player = p;
    auto s = p->get<components::Spatial>();
    if (!s) s = p->add(std::make_shared<components::Spatial>(0, 0));

    if (!dir) {
        const Point c = tilePos({Room::kCentreCol, Room::kCentreRow});
        s->set(c.x, c.y);
        createDoorMatches();
        return;
    }
    const Point door = tilePos(Room::DOOR_TILE.at(*dir));
    s->set(door.x, door.y);
    const DirVector in = dirV(*dir);  // inward is the opposite of the side's vector
    // Subtracting the side's vector moves one tile inward. For example, if the side's vector is
    // (-1, 0), the target is kTile to the right of the door.
    auto move = std::make_shared<components::Move>(*s, door.x - in.x * kTile, door.y - in.y * kTile);
    move->cb = later([](RoomView& v) { v.onEntered(); });
    p->add(move);
}

// This removes the player only from this engine; the entity itself goes on into the next view.
void RoomView::removePlayer(const EntityPtr& p) { engine->remove({p}); }

// Strips the step sound Action, the dust and the step Periodical that transitTo put on the player
// in the previous room, since they ride across with it. The player is then set idle. A cleared
// room only offers its doors again.
void RoomView::onEntered() {
    player->remove<components::Action>();
    player->remove<components::ParticleEmitter>();
    player->remove<components::Periodical>();
    if (const auto a = player->get<components::Animation>()) a->current = "idle";
    if (room->cleared) {
        createDoorMatches();
        return;
    }
    room->closeDoors();
    startSpawnEnemies();
}

// A one-off entity that pairs a Timer of time seconds with the action to run.
void RoomView::addTimer(double time, std::function<void()> action) {
    engine->add({Entity::of(
        {std::make_shared<components::Timer>(time), std::make_shared<components::Action>(std::move(action))})});
}

void RoomView::startSpawnEnemies() {
    // Moved on before enemies exist, so animateEnemies takes its words from a fresh quote.
    quoteSystem->nextQuote();
    enemiesAlive = room->spawnEnemies(*vek);
    // A room with no enemies opens straight away and is not marked cleared here.
    if (enemiesAlive.empty()) {
        room->openDoors();
        createDoorMatches();
        return;
    }
    const std::size_t n = enemiesAlive.size();
    // The vector is zero when there is no entry side, so no shift is applied.
    const DirVector v = playerEnteredFrom ? dirV(*playerEnteredFrom) : DirVector{};
    const double sx = n >= 2 ? kRingShiftX : 0;
    const double sy = n >= 2 ? kRingShiftY : 0;
    const Point centre = tilePos({Room::kCentreCol, Room::kCentreRow});
    const double cx = centre.x;
    const double cy = centre.y - kRingAbove;

    for (std::size_t i = 0; i < n; ++i) {
        const EntityPtr enemy = enemiesAlive[i];
        // Enemies are spread evenly around the ring. With n = 4, the angles are 0, 90, 180 and 270
        // degrees, which give offsets (0, +48), (48, 0), (0, -48) and (-48, 0) with a 48-px
        // radius. A single enemy sits 48 px below the ring centre, unshifted.
        const double a = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        auto s = enemy->get<components::Spatial>();
        if (!s) s = enemy->add(std::make_shared<components::Spatial>(0, 0));
        // For example, entering by a side whose vector is (-1, 0) adds 48 px to every x, away from
        // that door.
        s->set(cx + kRingRadius * std::sin(a) - v.x * sx, cy + kRingRadius * std::cos(a) - v.y * sy);
        // Weakly: the timer lives in this engine, which may outlive the enemy's list entry.
        addTimer(kSpawnStart + kSpawnInterval * static_cast<double>(i),
                 later([we = std::weak_ptr<Entity>(enemy)](RoomView& view) {
                     if (const auto e = we.lock()) view.spawnWithPuff(e);
                 }));
        // Each enemy carries an Action that re-sweeps the survivors. checkDeadEnemies allows
        // repeated calls, since lootStarted_ guards its one-off part.
        enemy->add(std::make_shared<components::Action>(later([](RoomView& view) { view.checkDeadEnemies(); })));
    }
    // This timer fires after all the appearances. With n = 3, the enemies appear up to 0.45 s and
    // the fight starts at 0.25 + 0.3 + 1.0 = 1.55 s.
    addTimer(kSpawnStart + kSpawnInterval * static_cast<double>(n) + kFightDelay,
             later([](RoomView& view) { view.animateEnemies(); }));
}

// The enemy joins the engine only here, at its timer, so it is not updated or drawn before its
// puff. A separate entity queues the puff sound.
void RoomView::spawnWithPuff(const EntityPtr& enemy) {
    auto puff = std::make_shared<components::ParticleEmitter>();
    puff->perEmit(5, 7);
    puff->count = 1;
    puff->speed(15, 1);
    puff->size(8, 0);
    puff->radius(4, 8);
    // The enemy's own position object: the puff stands where it appears.
    engine->add({Entity::of({enemy->get<components::Spatial>(), puff})});
    engine->add({enemy});
    engine->add({Entity::of({std::make_shared<components::PlayAudio>(RomNeeds::kPuff.name)})});
}

// Gives each enemy a word to be typed, a Quote, a health bar 16 by 1 px shifted 8 px, and the
// player as its target. It turns toward the player only if the player has a Spatial.
void RoomView::animateEnemies() {
    const auto playerSpatial = player ? player->get<components::Spatial>() : nullptr;
    for (std::size_t i = 0; i < enemiesAlive.size(); ++i) {
        const EntityPtr e = enemiesAlive[i];
        e->add(std::make_shared<components::TypingMatch>(quoteSystem->getNextWord()));
        e->add(std::make_shared<components::Quote>());
        if (playerSpatial) e->add(std::make_shared<components::TurnTo>(playerSpatial));
        e->add(std::make_shared<components::Target>(player));
        auto bar = std::make_shared<components::HealthDisplay>(16, 1);
        bar->shiftH = 8;
        e->add(bar);
    }
}

void RoomView::checkDeadEnemies() {
    // Dead enemies are recognised by their Death component; until the list is empty, a sweep
    // changes nothing else.
    std::erase_if(enemiesAlive, [](const EntityPtr& e) { return e->has<components::Death>(); });
    if (!enemiesAlive.empty()) return;
    // Marked cleared before any loot, so returning to the room shows doors directly in onEntered.
    room->cleared = true;

    if (room->isBoss) {
        if (lootStarted_) return;
        lootStarted_ = true;
        if (winScene) {
            // The boss room skips loot and door words; setScene runs inside an engine update that
            // holds the view through keep.
            vek->setScene(winScene());
        } else {
            vek::trace("No victory scene to show");
        }
        return;
    }
    // On every check, not once: a gun whose timer ran in the update of its owner's death may
    // have fired since the last sweep.
    const auto flying = engine->queryEntities<components::Projectile>();
    for (std::size_t i = 0; i < flying.size(); ++i) flying[i]->add(std::make_shared<components::Death>());

    // Once per room: two deaths in one update must not make two sets of door words.
    if (lootStarted_) return;
    lootStarted_ = true;
    // The delay lets the last death play out before loot starts moving to the player.
    addTimer(kLootDelay, later([](RoomView& view) { view.collectLoot(); }));
}

// With no loot, the room goes straight to opening. Otherwise, each Loot entity is sent toward the
// player, and the collection system calls back onCollected when all have arrived.
void RoomView::collectLoot() {
    const auto loot = engine->queryEntities<components::Loot>();
    if (loot.empty()) {
        onCollected();
        return;
    }
    for (std::size_t i = 0; i < loot.size(); ++i) loot[i]->add(std::make_shared<components::Collect>(player));
    const auto collection = engine->getSystem<systems::LootCollectionSystem>();
    collection->enabled = true;
    collection->allCollected = later([](RoomView& view) { view.onCollected(); });
}

void RoomView::onCollected() {
    // Disabled again so the system does nothing until the next clearing.
    engine->getSystem<systems::LootCollectionSystem>()->enabled = false;
    room->openDoors();
    createDoorMatches();
}

// Draws four distinct words, one for each possible side, and unlocked sides take them from the
// back. A locked side shows its neighbour's lock word, which is not checked against the generated
// ones.
void RoomView::createDoorMatches() {
    std::vector<std::u16string> words;
    while (words.size() < 4) {
        auto w = WordProvider::instance().gen(kDoorWordSyllables);
        if (std::find(words.begin(), words.end(), w) == words.end()) words.push_back(std::move(w));
    }
    for (Dir side : kAllDirs) {
        // An empty neighbour means a wall, and no word is made for that side.
        const std::shared_ptr<Room> n = room->connected[side];
        if (!n) continue;
        std::shared_ptr<components::TypingMatch> match;
        std::function<void()> action;
        if (n->locked) {
            match = std::make_shared<components::TypingMatch>(n->lock);
            match->locked = true;
            action = later([n](RoomView& view) { view.unlockDoor(n); });
        } else {
            match = std::make_shared<components::TypingMatch>(words.back());
            words.pop_back();
            action = later([n, side](RoomView& view) { view.transitTo(side, n); });
        }
        const Room::Cell c = Room::DOOR_TILE.at(side);
        // Without the map's x: the words keep to the screen even while the map scrolls.
        auto door = Entity::of({match, std::make_shared<components::MatchDisplay>(0),
                                std::make_shared<components::Spatial>(kTile * c[0] + kTile / 2,
                                                                      tilemap->y + kTile * c[1] - kDoorWordAbove),
                                std::make_shared<components::Action>(std::move(action))});
        // Each door word is also recorded so removeDoorWords can take every one of them out before
        // a transit or an unlock.
        engine->add({door});
        doorsEntities.push_back(door);
    }
}

void RoomView::removeDoorWords() {
    // Already removed ones are no matter: removing is idempotent.
    const auto doors = doorsEntities;
    engine->remove(doors);
}

// The neighbour is unlocked first so that the fresh set of words made at the end gives that side
// an ordinary word. Every item named KEY is taken from the inventory, not just one.
void RoomView::unlockDoor(const std::shared_ptr<Room>& neighbour) {
    neighbour->locked = false;
    room->openDoors();
    engine->add({Entity::of({std::make_shared<components::PlayAudio>(RomNeeds::kUnlock.name)})});
    removeDoorWords();
    if (const auto inv = player ? player->get<components::Inventory>() : nullptr) {
        std::erase_if(inv->items, [](const auto& item) { return item && item->name == components::Item::KEY; });
    }
    createDoorMatches();
}

void RoomView::transitTo(Dir dir, const std::shared_ptr<Room>& next) {
    // The words go first, so no second door can be typed during the transit. The next map is built
    // now because the scroll draws it.
    removeDoorWords();
    if (!next->tilemap) next->initTilemap(*vek);
    if (const auto a = player->get<components::Animation>()) a->current = "run";

    auto dust = std::make_shared<components::ParticleEmitter>();
    dust->perEmit(2, 4);
    dust->radius(0, 8);
    dust->size(2, 0);
    dust->emitTimeout = 0.2;
    dust->ttlMin = 0.3;
    dust->ttlMax = 2.0;
    dust->colors = {6};
    player->add(dust);

    // A step period with time 0, paired with the Action below that queues a step sound on the
    // player; onEntered of the next view strips both.
    auto steps = std::make_shared<components::Periodical>(kStepPeriod, kStepPeriod);
    steps->time = 0;
    player->add(steps);
    // Only the player: this action stays on it during the entry walk of the next room's view.
    player->add(std::make_shared<components::Action>([wp = std::weak_ptr<Entity>(player)] {
        if (const auto p = wp.lock()) p->add(std::make_shared<components::PlayAudio>(RomNeeds::kStep.name));
    }));

    // Leaving by the side the player came in by, the player is already beside that door, so the
    // walk to the centre is skipped.
    if (playerEnteredFrom == dir) {
        walkToDoor(next, dir);
        return;
    }
    const auto s = player->get<components::Spatial>();
    const Point target = tilePos({Room::kCentreCol, Room::kCentreRow});
    auto move = std::make_shared<components::Move>(*s, target.x, target.y);
    move->cb = later([next, dir](RoomView& view) { view.walkToDoor(next, dir); });
    player->add(move);
    // The player is turned to face the centre it walks to; walkToDoor turns it again toward the
    // door.
    if (const auto d = player->get<components::Direction>()) d->value = vecToDir(target.x - s->x, target.y - s->y);
}

// The player turns toward the door and walks there, and startScroll follows on arrival.
void RoomView::walkToDoor(const std::shared_ptr<Room>& next, Dir dir) {
    const auto s = player->get<components::Spatial>();
    const Point target = tilePos(Room::DOOR_TILE.at(dir));
    if (const auto d = player->get<components::Direction>()) d->value = vecToDir(target.x - s->x, target.y - s->y);
    auto move = std::make_shared<components::Move>(*s, target.x, target.y);
    move->cb = later([next, dir](RoomView& view) { view.startScroll(next, dir); });
    player->add(move);
}

void RoomView::startScroll(const std::shared_ptr<Room>& next, Dir dir) {
    const Point from = scrollFor(dir);
    const double sx = from.x;
    const double sy = from.y;
    // The next map is shown from its starting offset. For example, leaving RIGHT gives sx = -w, so
    // it starts at -w and this map goes from 0 to w.
    transitionTilemap = next->tilemap;
    transitionTilemap->scrollX = sx;
    transitionTilemap->scrollY = sy;

    // From the door cell itself: a move's callback runs one update before its entity stands on
    // the target, and the ride must end exactly one room further.
    const auto s = player->get<components::Spatial>();
    const Point door = tilePos(Room::DOOR_TILE.at(dir));
    player->add(std::make_shared<components::Move>(*s, door.x + sx, door.y + sy, kTransitTime));
    // Particles are paused for the ride and resumed in finishTransition.
    engine->getSystem<systems::ParticleSystem>()->enabled = false;
    engine->add({Entity::of({std::make_shared<components::TilemapScroll>(next->tilemap, sx, sy, 0, 0)})});
    engine->add({Entity::of({std::make_shared<components::TilemapScroll>(tilemap, 0, 0, -sx, -sy)})});
    // kTransitDelay of 1.1 s exceeds the 1.0 s scroll, so the maps and the player have stopped
    // before the hand-over.
    addTimer(kTransitDelay, later([next, dir](RoomView& view) { view.finishTransition(next, dir); }));
}

// Marks the next room visited, turns particles back on and resets the horizontal scroll of both
// maps before the game takes over.
void RoomView::finishTransition(const std::shared_ptr<Room>& next, Dir dir) {
    next->visited = true;
    engine->getSystem<systems::ParticleSystem>()->enabled = true;
    transitionTilemap->scrollX = 0;
    tilemap->scrollX = 0;
    const auto cross = enterRoom;  // the game may replace this view, and this field, in the call
    // The next room is told the opposite side, otherSide(dir), not the exit side.
    if (cross) cross(next, otherSide(dir));
}
