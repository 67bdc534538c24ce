#pragma once
// Turns a requested shot into the shooter's "shot" animation and, a second later (at once without
// an animation), one word-carrying projectile per gun source flying to where the target stood.
// A projectile that arrives costs the target one point of health, or kills it at 0.
#include "vek/ecs/System.hpp"

namespace systems {

class ShootingSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.ShootingSystem")

    static constexpr double kAimTime = 1.0;  // s, with an animation to show

    ShootingSystem();

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;
};

}  // namespace systems
