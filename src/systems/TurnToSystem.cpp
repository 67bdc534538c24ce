/*
 * Sets each entity's Direction every update from the vector between its own Spatial and the
 * Spatial its TurnTo points at, converted by vecToDir.
 */
#include "systems/TurnToSystem.hpp"

#include "Dir.hpp"
#include "components/Direction.hpp"
#include "components/Spatial.hpp"
#include "components/TurnTo.hpp"
#include "vek/geom/Vector2.hpp"

namespace systems {

TurnToSystem::TurnToSystem()
    : System(vek::ecs::classes<components::Spatial, components::TurnTo, components::Direction>()) {}

void TurnToSystem::updateEntity(const vek::ecs::EntityPtr& entity, double) {
    auto s = entity->get<components::Spatial>();
    auto turn = entity->get<components::TurnTo>();
    auto d = entity->get<components::Direction>();
    // A TurnTo with no target leaves the Direction unchanged.
    if (!s || !turn || !d || !turn->to) return;
    d->value = vecToDir(vek::geom::Vector2::diff(*s, *turn->to));
}

}  // namespace systems
