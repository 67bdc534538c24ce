#pragma once
// Fires Periodicals (the entity's Action, then func) and re-arms them with a random period.
#include "vek/ecs/System.hpp"

namespace systems {

class PeriodicalSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.PeriodicalSystem")

    PeriodicalSystem();

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;
};

}  // namespace systems
