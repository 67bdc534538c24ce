/*
 * Ages each Ttl entity by dt and removes it from its engine on the first update where its age has
 * reached ttl.
 */
#include "systems/TtlSystem.hpp"

#include "components/Ttl.hpp"
#include "vek/ecs/Engine.hpp"

namespace systems {

TtlSystem::TtlSystem() : System(vek::ecs::classes<components::Ttl>()) {}

void TtlSystem::updateEntity(const vek::ecs::EntityPtr& entity, double dt) {
    auto t = entity->get<components::Ttl>();
    if (!t) return;
    // Tested before aging, so removal comes one update after time reaches ttl.
    if (t->time >= t->ttl) {
        if (engine) engine->remove({entity});
    } else {
        t->time += dt;
    }
}

}  // namespace systems
