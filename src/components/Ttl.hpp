#pragma once
// A time to live: the whole entity leaves its engine once its age reaches ttl.
#include "vek/ecs/Component.hpp"

namespace components {

class Ttl : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Ttl")

    explicit Ttl(double ttl);

    double ttl;       // s
    double time = 0;  // age, s
};

}  // namespace components
