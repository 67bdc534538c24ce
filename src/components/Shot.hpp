#pragma once
// A shot is requested: the shooting system takes it away and starts aiming.
#include "vek/ecs/Component.hpp"

namespace components {

class Shot : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Shot")

    Shot() = default;
};

}  // namespace components
