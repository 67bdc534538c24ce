#pragma once
// A one-shot countdown; at its end the entity's Action runs, then func.
#include <functional>

#include "vek/ecs/Component.hpp"

namespace components {

class Timer : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Timer")

    explicit Timer(double time);

    double time;  // left, s
    // Empty for none. One that needs its own entity must hold it weakly.
    std::function<void()> func;
};

}  // namespace components
