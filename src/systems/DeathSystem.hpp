#pragma once
// Carries out deaths: the entity leaves the engine in a burst of particles, scatters its loot on a
// ring around the place of death, then runs its own Action.
#include "vek/ecs/System.hpp"

namespace systems {

class DeathSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.DeathSystem")

    static constexpr double kLootSpeed = 64;  // px/s

    DeathSystem();

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;
};

}  // namespace systems
