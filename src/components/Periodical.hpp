#pragma once
// A repeating event at random intervals in [periodMin, periodMax); fires until it is removed.
#include <functional>

#include "vek/ecs/Component.hpp"

namespace components {

class Periodical : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Periodical")

    Periodical(double periodMin, double periodMax);

    double periodMin;  // s
    double periodMax;
    double time = 0;  // to the next firing, s
    // Empty for none. One that needs its own entity must hold it weakly.
    std::function<void()> func;
};

}  // namespace components
