#include "systems/GunSystem.hpp"

#include <memory>

#include "components/Gun.hpp"
#include "components/Shot.hpp"
#include "components/Target.hpp"
#include "vek/tools/RNG.hpp"

namespace systems {

GunSystem::GunSystem() : System(vek::ecs::classes<components::Gun, components::Target>()) {}

void GunSystem::updateEntity(const vek::ecs::EntityPtr& entity, double dt) {
    const auto g = entity->get<components::Gun>();
    if (!g || !g->clearToShoot) return;
    if (g->time > 0) {
        // Reaching 0 here does not shoot yet: that is the next update's.
        g->time -= dt;
        return;
    }
    g->clearToShoot = false;
    // Drawn now, counted down once the gun is free again; an overshoot below 0 carries over.
    g->time += vek::tools::RNG::rangef(g->minDelay, g->maxDelay);
    entity->add(std::make_shared<components::Shot>());
}

}  // namespace systems
