#include "systems/MatchDamageSystem.hpp"

#include <algorithm>
#include <memory>

#include "RomNeeds.hpp"
#include "components/DamageDisplay.hpp"
#include "components/Death.hpp"
#include "components/Gun.hpp"
#include "components/Health.hpp"
#include "components/PlayAudio.hpp"
#include "components/Spatial.hpp"
#include "components/Ttl.hpp"
#include "components/TypingMatch.hpp"
#include "vek/ecs/Engine.hpp"

namespace systems {

namespace {
constexpr double kNumberLife = 3.0;  // s
}

MatchDamageSystem::MatchDamageSystem() : System(vek::ecs::classes<components::TypingMatch, components::Health>()) {}

void MatchDamageSystem::update(double dt) {
    // Most frames nothing is fully matched: the list is copied only for a pass that hits.
    const auto hits = [](const vek::ecs::EntityPtr& e) {
        const auto m = e->get<components::TypingMatch>();
        return m && m->fullMatch();
    };
    if (std::none_of(entities.begin(), entities.end(), hits)) return;
    const auto snapshot = entities;
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        const vek::ecs::EntityPtr e = snapshot[i];
        if (has(*e)) updateEntity(e, dt);
    }
}

void MatchDamageSystem::updateEntity(const vek::ecs::EntityPtr& entity, double) {
    const auto m = entity->get<components::TypingMatch>();
    const auto h = entity->get<components::Health>();
    if (!m || !h || !m->fullMatch()) return;
    const double damage = static_cast<double>(m->matched.size());
    h->hit(damage);
    if (engine) {
        // The number floats up from where the entity stands; nothing to show it at without a place.
        if (const auto p = entity->get<components::Spatial>()) {
            engine->add({vek::ecs::Entity::of({std::make_shared<components::DamageDisplay>(damage), p->clone(),
                                               std::make_shared<components::Ttl>(kNumberLife)})});
        }
    }
    if (h->current <= 0 && !entity->has<components::Death>()) {
        // A projectile carries its shooter's gun: destroying it lets the shooter fire again.
        if (const auto g = entity->get<components::Gun>()) g->clearToShoot = true;
        entity->remove(m);
        entity->add(std::make_shared<components::Death>());
    }
    if (engine) engine->add({vek::ecs::Entity::of({std::make_shared<components::PlayAudio>(RomNeeds::kHit.name)})});
}

}  // namespace systems
