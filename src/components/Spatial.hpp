#pragma once
// Where an entity is: the point its sprites and texts hang from. Pixels, y downward, fractions kept.
#include <memory>
#include <string>

#include "vek/ecs/Component.hpp"

namespace components {

class Spatial : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Spatial")

    Spatial(double x, double y);

    void set(double x, double y);
    // A new Spatial at the same point, for entities that start where this one is.
    std::shared_ptr<Spatial> clone() const;
    void copyFrom(const Spatial& other);
    // "{x : 1.5, y : -2}"
    std::string toString() const;

    double x;
    double y;
};

}  // namespace components
