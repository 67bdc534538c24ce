/*
 * Fires each Periodical entity once its countdown reaches 0: the entity's Action runs first, then
 * the Periodical's func, and the countdown is re-armed by a random period between periodMin and
 * periodMax.
 */
#include "systems/PeriodicalSystem.hpp"

#include "components/Action.hpp"
#include "components/Periodical.hpp"
#include "vek/tools/RNG.hpp"

namespace systems {

PeriodicalSystem::PeriodicalSystem() : System(vek::ecs::classes<components::Periodical>()) {}

void PeriodicalSystem::updateEntity(const vek::ecs::EntityPtr& entity, double dt) {
    auto c = entity->get<components::Periodical>();
    if (!c) return;
    if (c->time > 0) {
        c->time -= dt;
        return;
    }
    if (auto a = entity->get<components::Action>()) a->run();
    if (c->func) {
        // A local copy runs, so the callable stays alive even if it replaces c->func while
        // running.
        auto func = c->func;
        func();
    }
    // Adding keeps the overshoot, so late firings do not drift the schedule.
    c->time += vek::tools::RNG::rangef(c->periodMin, c->periodMax);
}

}  // namespace systems
