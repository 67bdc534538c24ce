#pragma once
// Starts the animation an entity's Animation names on its sprite and direction sprites when it changes.
#include "vek/ecs/System.hpp"

namespace systems {

class AnimationSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.AnimationSystem")

    AnimationSystem();

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;
};

}  // namespace systems
