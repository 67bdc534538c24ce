#pragma once
// Marks a loot entity.
#include "vek/ecs/Component.hpp"

namespace components {

class Loot : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Loot")

    Loot() = default;
};

}  // namespace components
