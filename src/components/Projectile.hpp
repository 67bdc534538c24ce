#pragma once
// Marks the entities the projectile system draws.
#include "vek/ecs/Component.hpp"

namespace components {

class Projectile : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Projectile")

    Projectile() = default;
};

}  // namespace components
