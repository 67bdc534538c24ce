#pragma once
// Asks for the entity's word to be drawn in a box above its position.
#include "vek/ecs/Component.hpp"

namespace components {

class MatchDisplay : public vek::ecs::Component {
    VEK_ECS_CLASS("components.MatchDisplay")

    explicit MatchDisplay(double shiftY);

    double shiftY;  // px above the entity's position
};

}  // namespace components
