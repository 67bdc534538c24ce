#pragma once
// Counts Timers down; at 0 runs the entity's Action, then the timer's func, then removes the timer.
#include "vek/ecs/System.hpp"

namespace systems {

class TimerSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.TimerSystem")

    TimerSystem();

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;
};

}  // namespace systems
