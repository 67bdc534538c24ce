#include "systems/MoveSystem.hpp"

#include <algorithm>

#include "components/Move.hpp"
#include "components/Spatial.hpp"

namespace systems {

MoveSystem::MoveSystem() : System(vek::ecs::classes<components::Move, components::Spatial>()) {}

void MoveSystem::updateEntity(const vek::ecs::EntityPtr& entity, double dt) {
    auto m = entity->get<components::Move>();
    auto s = entity->get<components::Spatial>();
    if (!m || !s) return;
    if (m->elapsed == m->time) {
        // Removed first, so a callback may give the entity its next Move.
        entity->remove(m);
        if (m->cb) {
            auto cb = m->cb;
            cb();
        }
    }
    // A move of no time is over at once: it leaves the entity on its target, not on 0 / 0.
    const double p = m->time == 0 ? 1.0 : m->elapsed / m->time;
    s->x = (m->toX - m->fromX) * p + m->fromX;
    s->y = (m->toY - m->fromY) * p + m->fromY;
    m->elapsed = std::min(m->time, m->elapsed + dt);
}

}  // namespace systems
