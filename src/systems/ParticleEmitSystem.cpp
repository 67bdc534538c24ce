/*
 * Spawns particle entities from each entity that has a ParticleEmitter and a Spatial. Each update
 * counts the emitter's time down by dt, and once it is no longer positive a burst is created. Each
 * particle gets the emitter's size and speed ranges, a colour from its list (0 when none is
 * drawn), a position on a ring around the emitter at a random angle, and a Ttl with a random life;
 * it is then added to the engine. The emitter is re-armed afterwards, and a count other than -1
 * runs down until the emitter's entity is removed.
 */
#include "systems/ParticleEmitSystem.hpp"

#include <cmath>

#include "components/Particle.hpp"
#include "components/ParticleEmitter.hpp"
#include "components/Spatial.hpp"
#include "components/Ttl.hpp"
#include "vek/ecs/Engine.hpp"
#include "vek/geom/Vector2.hpp"
#include "vek/tools/RNG.hpp"

namespace systems {

using vek::tools::RNG;

ParticleEmitSystem::ParticleEmitSystem()
    : System(vek::ecs::classes<components::ParticleEmitter, components::Spatial>()) {}

void ParticleEmitSystem::updateEntity(const vek::ecs::EntityPtr& entity, double dt) {
    auto e = entity->get<components::ParticleEmitter>();
    auto s = entity->get<components::Spatial>();
    if (!e || !s) return;
    // While waiting, only the countdown runs and time may overshoot below 0; the += at the end
    // carries that overshoot into the next wait.
    if (e->time > 0) {
        e->time -= dt;
        return;
    }
    // Draw order matters for scripted sources: the count, then per particle colour, angle,
    // distance and life.
    const int n = RNG::rangei(e->perEmitFrom, e->perEmitTo);
    for (int i = 0; i < n; ++i) {
        auto particle = vek::ecs::Entity::create();
        auto p = std::make_shared<components::Particle>();
        p->sizeFrom = e->sizeFrom;
        p->sizeTo = e->sizeTo;
        p->speedFrom = e->speedFrom;
        p->speedTo = e->speedTo;
        p->color = RNG::oneof(e->colors).value_or(0);
        particle->add(p);
        const double a = RNG::rangef(e->angleFrom, e->angleTo);
        // The velocity points outward along the same angle as the offset, at speedFrom;
        // ParticleSystem rescales its length over the particle's life.
        p->v = vek::geom::Vector2::xy(e->speedFrom * std::cos(a), e->speedFrom * std::sin(a));
        // The distance is interpolated between radiusMin and radiusMax by the platform draw, and
        // placed along angle a from the emitter.
        const double r = e->radiusMin + RNG::platformRandom() * (e->radiusMax - e->radiusMin);
        particle->add(std::make_shared<components::Spatial>(s->x + r * std::cos(a), s->y + r * std::sin(a)));
        const double life = e->ttlMin + RNG::platformRandom() * (e->ttlMax - e->ttlMin);
        particle->add(std::make_shared<components::Ttl>(life));
        // Without an engine the particle is built but never added, so it is dropped when this
        // iteration ends.
        if (engine) engine->add({particle});
    }
    // A count of -1 means the emitter never runs out.
    if (e->count != -1) {
        e->count -= 1;
        if (e->count == 0 && engine) engine->remove({entity});
    }
    // Adding instead of assigning keeps the rate steady, e.g. time -0.01 with emitTimeout 0.2
    // gives 0.19.
    e->time += e->emitTimeout;
}

}  // namespace systems
