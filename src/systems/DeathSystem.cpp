/*
 * Carries out a Death in one update: the entity leaves the engine, a one-shot particle burst is
 * added on its Spatial, each loot entity is added again on a ring around the death point with a
 * Move outward, and last the entity's Action runs if it had one. The Action is looked up before
 * the entity is removed.
 */
#include "systems/DeathSystem.hpp"

#include <cmath>
#include <memory>
#include <numbers>

#include "components/Action.hpp"
#include "components/Death.hpp"
#include "components/LootContainer.hpp"
#include "components/Move.hpp"
#include "components/ParticleEmitter.hpp"
#include "components/Spatial.hpp"
#include "vek/ecs/Engine.hpp"
#include "vek/tools/RNG.hpp"

namespace systems {

DeathSystem::DeathSystem() : System(vek::ecs::classes<components::Spatial, components::Death>()) {}

void DeathSystem::updateEntity(const vek::ecs::EntityPtr& entity, double) {
    vek::ecs::Engine* const eng = engine;
    const auto p = entity->get<components::Spatial>();
    // Without an engine or a position nothing is removed, added or run.
    if (!eng || !p) return;
    const auto action = entity->get<components::Action>();
    eng->remove({entity});

    auto burst = std::make_shared<components::ParticleEmitter>();
    burst->count = 1;
    burst->perEmit(5, 8);
    burst->speed(25, 1);
    burst->size(10, 0);
    burst->radius(8);
    // The same Spatial, not a copy: the burst stands where the entity died.
    eng->add({vek::ecs::Entity::of({p, burst})});

    if (const auto container = entity->get<components::LootContainer>()) {
        for (std::size_t i = 0; i < container->loot.size(); ++i) {
            const vek::ecs::EntityPtr piece = container->loot[i];
            // A null slot is skipped but still counts in n, leaving a gap on the ring.
            if (!piece) continue;
            const double n = static_cast<double>(container->loot.size());
            // Pieces share the ring evenly: with 4 pieces, piece i sits at i times 90 degrees,
            // each at 10 px plus 10 times a random value.
            const double a = 2 * std::numbers::pi * static_cast<double>(i) / n;
            const double r = 10 + 10 * vek::tools::RNG::platformRandom();
            auto ps = piece->get<components::Spatial>();
            // A piece without a Spatial gets one; either way it starts exactly on the death point.
            if (!ps) ps = piece->add(std::make_shared<components::Spatial>(p->x, p->y));
            ps->copyFrom(*p);
            // Each piece moves from the death point out to its ring point, with kLootSpeed given
            // to the Move.
            piece->add(std::make_shared<components::Move>(*p, p->x + r * std::cos(a), p->y + r * std::sin(a),
                                                          std::nullopt, kLootSpeed));
            eng->add({piece});
        }
    }
    if (action) action->run();
}

}  // namespace systems
