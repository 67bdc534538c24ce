#pragma once
// Takes an entity out of its engine once its age reaches its time to live (tested before it ages).
#include "vek/ecs/System.hpp"

namespace systems {

class TtlSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.TtlSystem")

    TtlSystem();

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;
};

}  // namespace systems
