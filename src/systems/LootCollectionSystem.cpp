/*
 * Pulls each loot piece toward its collector: while farther than kReach it steps by its speed,
 * which grows each update; within reach the collector is asked to play the collect sound, any Item
 * goes into its Inventory, the key also plays the key sound through a new entity, the piece is
 * removed and, with none left here, allCollected runs.
 */
#include "systems/LootCollectionSystem.hpp"

#include <memory>

#include "RomNeeds.hpp"
#include "components/Collect.hpp"
#include "components/Inventory.hpp"
#include "components/Item.hpp"
#include "components/Loot.hpp"
#include "components/PlayAudio.hpp"
#include "components/Spatial.hpp"
#include "vek/ecs/Engine.hpp"
#include "vek/geom/Vector2.hpp"

namespace systems {

LootCollectionSystem::LootCollectionSystem()
    : System(vek::ecs::classes<components::Loot, components::Collect, components::Spatial>()) {}

void LootCollectionSystem::updateEntity(const vek::ecs::EntityPtr& entity, double dt) {
    const auto p = entity->get<components::Spatial>();
    const auto c = entity->get<components::Collect>();
    if (!p || !c || !c->collector) return;
    const auto q = c->collector->get<components::Spatial>();
    if (!q) return;
    auto u = vek::geom::Vector2::diff(*q, *p);
    if (u.length() > kReach) {
        // A step per update, not scaled by dt.
        u.normalize();
        p->x -= u.x * c->speed;
        p->y -= u.y * c->speed;
        // Speed 2 at dt 0.1 grows by 0.5 to 2.5 for the next step.
        c->speed += kAcceleration * dt;
        return;
    }
    // Pieces collected in one update replace each other's request: one sound plays.
    c->collector->add(std::make_shared<components::PlayAudio>(RomNeeds::kCollect.name));
    if (const auto item = entity->get<components::Item>()) {
        if (const auto inv = c->collector->get<components::Inventory>()) inv->items.push_back(item);
        if (item->name == components::Item::KEY && engine)
            engine->add({vek::ecs::Entity::of({std::make_shared<components::PlayAudio>(RomNeeds::kKeySound.name)})});
    }
    if (engine) engine->remove({entity});
    if (entities.empty()) {
        // Called through a copy, so it may replace allCollected while it runs.
        const auto done = allCollected;
        if (done) done();
    }
}

}  // namespace systems
