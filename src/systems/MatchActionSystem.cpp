/*
 * Runs an entity's Action whenever its TypingMatch shows the whole word typed, for entities
 * holding both.
 */
#include "systems/MatchActionSystem.hpp"

#include "components/Action.hpp"
#include "components/TypingMatch.hpp"

namespace systems {

MatchActionSystem::MatchActionSystem() : System(vek::ecs::classes<components::TypingMatch, components::Action>()) {}

void MatchActionSystem::updateEntity(const vek::ecs::EntityPtr& entity, double) {
    const auto m = entity->get<components::TypingMatch>();
    const auto a = entity->get<components::Action>();
    if (m && a && m->fullMatch()) a->run();
}

}  // namespace systems
