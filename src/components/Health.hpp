#pragma once
// Hit points; never below 0.
#include <optional>

#include "vek/ecs/Component.hpp"

namespace components {

class Health : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Health")

    // current defaults to max.
    explicit Health(double max, std::optional<double> current = std::nullopt);

    // current - damage, or 0 when that is below 0.
    void hit(double damage);
    double fraction() const { return current / max; }

    double max;
    double current;
};

}  // namespace components
