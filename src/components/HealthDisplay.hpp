#pragma once
// A health bar of width x height pixels, its first row shiftH below the entity's position.
#include "vek/ecs/Component.hpp"

namespace components {

class HealthDisplay : public vek::ecs::Component {
    VEK_ECS_CLASS("components.HealthDisplay")

    explicit HealthDisplay(int width = 16, int height = 1);

    int width;
    int height;        // rows
    int shiftH = -16;  // added to the entity's y
};

}  // namespace components
