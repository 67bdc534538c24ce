#pragma once
// Runs the Action of every fully matched entity, in every update while the match lasts.
#include "vek/ecs/System.hpp"

namespace systems {

class MatchActionSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.MatchActionSystem")

    MatchActionSystem();

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;
};

}  // namespace systems
