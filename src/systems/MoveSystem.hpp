#pragma once
// Carries entities along their Move; the update after the move reaches its time takes the Move
// away, runs its callback and puts the entity exactly on the target.
#include "vek/ecs/System.hpp"

namespace systems {

class MoveSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.MoveSystem")

    MoveSystem();

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;
};

}  // namespace systems
