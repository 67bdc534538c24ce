#pragma once
// A floating damage number.
#include "vek/ecs/Component.hpp"

namespace components {

class DamageDisplay : public vek::ecs::Component {
    VEK_ECS_CLASS("components.DamageDisplay")

    explicit DamageDisplay(double damage);

    double damage;
};

}  // namespace components
