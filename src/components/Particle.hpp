#pragma once
// One particle: a disc flying straight, its radius and speed eased over its life (its Ttl).
#include "vek/ecs/Component.hpp"
#include "vek/geom/Vector2.hpp"

namespace components {

class Particle : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Particle")

    Particle();

    double sizeFrom = 1.0;
    double sizeTo = 1.0;
    double speedFrom = 1.0;
    double speedTo = 1.0;
    double size = 1.0;     // current disc radius, px
    int color = 0;         // palette index
    vek::geom::Vector2 v;  // px/s
};

}  // namespace components
