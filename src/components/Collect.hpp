#pragma once
// Sends a loot entity to its collector.
#include "vek/ecs/Component.hpp"
#include "vek/ecs/Entity.hpp"

namespace components {

class Collect : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Collect")

    explicit Collect(vek::ecs::EntityPtr collector);

    vek::ecs::EntityPtr collector;
    // The homing step in px per update (not per second): it grows with every update.
    double speed = 0;
};

}  // namespace components
