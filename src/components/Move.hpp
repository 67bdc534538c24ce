#pragma once
// A straight move from where the entity stood at construction to a target, over a time given or
// taken from the distance and a speed. It moves whatever Spatial the entity carries.
#include <functional>
#include <optional>

#include "components/Spatial.hpp"
#include "vek/ecs/Component.hpp"

namespace components {

class Move : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Move")

    static constexpr double kDefaultSpeed = 64;  // px/s

    // Without a time, time = distance / speed.
    Move(const Spatial& spatial, double toX, double toY, std::optional<double> time = std::nullopt,
         double speed = kDefaultSpeed);

    double fromX;
    double fromY;
    double toX;
    double toY;
    double time;  // seconds
    double elapsed = 0;
    // Run once when the move ends; empty for none. A callback that needs its own entity must hold
    // it weakly: the entity holds this component.
    std::function<void()> cb;
};

}  // namespace components
