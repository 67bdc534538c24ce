#pragma once
// A callback run when the entity's word is typed, and by the timer, periodic and death systems.
#include <functional>

#include "vek/ecs/Component.hpp"

namespace components {

class Action : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Action")

    // One that needs its own entity must hold it weakly: the entity holds this component.
    explicit Action(std::function<void()> action);

    std::function<void()> action;  // empty does nothing
    // Through a copy, so the action may replace or remove this component while it runs.
    void run() const;
};

}  // namespace components
