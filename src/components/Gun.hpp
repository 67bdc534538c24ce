#pragma once
// Shooting parameters and state. One Gun is shared by its shooter and every projectile of its
// shots, so whatever ends a projectile can free the gun.
#include <vector>

#include "vek/ecs/Component.hpp"

namespace components {

class Gun : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Gun")

    // Where a projectile starts, from the shooter's position.
    struct Source {
        double x = 0;  // px
        double y = 0;  // px
    };

    Gun() = default;

    double minDelay = 0;                       // s, between the gun being freed and the next shot
    double maxDelay = 0;                       // s, exclusive
    double time = 0;                           // s left; counts down only while clearToShoot
    bool clearToShoot = true;                  // no projectile of the last shot is pending
    double speed = 16;                         // px/s of its projectiles
    std::vector<Source> sources = {Source{}};  // one projectile each
};

}  // namespace components
