#pragma once
// Marks an entity that dies in the death system's next run.
#include "vek/ecs/Component.hpp"

namespace components {

class Death : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Death")

    Death() = default;
};

}  // namespace components
