/*
 * Moves each entity that has a Particle and a Spatial by its velocity times dt, and draws it as a
 * filled circle in its colour. When the entity also has a Ttl, the fraction k = time / ttl eases
 * size and speed linearly from their From to their To values before the move, so the age kept by
 * TtlSystem drives the look.
 */
#include "systems/ParticleSystem.hpp"

#include "components/Particle.hpp"
#include "components/Spatial.hpp"
#include "components/Ttl.hpp"
#include "vek/display/Painter.hpp"
#include "vek/tools/Numbers.hpp"

namespace systems {

using vek::tools::floorToInt;

ParticleSystem::ParticleSystem() : System(vek::ecs::classes<components::Particle, components::Spatial>()) {}

void ParticleSystem::updateEntity(const vek::ecs::EntityPtr& entity, double dt) {
    auto p = entity->get<components::Particle>();
    auto s = entity->get<components::Spatial>();
    if (!p || !s) return;
    if (auto t = entity->get<components::Ttl>()) {
        // For example, time 0.5 of ttl 2 gives k 0.25, so a size going from 4 to 0 becomes 3.
        const double k = t->time / t->ttl;
        p->size = (p->sizeTo - p->sizeFrom) * k + p->sizeFrom;
        // Only the length changes here, so the particle keeps the direction it was emitted with.
        p->v.normalize((p->speedTo - p->speedFrom) * k + p->speedFrom);  // zero stays zero
    }
    s->x += dt * p->v.x;
    s->y += dt * p->v.y;
}

void ParticleSystem::render(vek::display::FrameBuffer& frameBuffer) {
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const vek::ecs::EntityPtr entity = entities[i];
        auto p = entity->get<components::Particle>();
        auto s = entity->get<components::Spatial>();
        if (!p || !s) continue;
        // Position and radius are floored, and fill and outline share the particle's colour.
        vek::display::Painter::circle(frameBuffer, floorToInt(s->x), floorToInt(s->y), floorToInt(p->size), p->color,
                                      p->color);
    }
}

}  // namespace systems
