#pragma once
// Counts a free gun's delay down and then requests a shot, drawing the delay for the one after.
#include "vek/ecs/System.hpp"

namespace systems {

class GunSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.GunSystem")

    GunSystem();

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;
};

}  // namespace systems
