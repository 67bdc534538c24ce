#pragma once
// Turns each entity's Direction towards the Spatial its TurnTo follows, every update.
#include "vek/ecs/System.hpp"

namespace systems {

class TurnToSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.TurnToSystem")

    TurnToSystem();

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;
};

}  // namespace systems
