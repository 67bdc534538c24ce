#pragma once
// Moves a tile map's scroll along its TilemapScroll, one update behind the progress, and takes the
// component away in the update after the second is over.
#include "vek/ecs/System.hpp"

namespace systems {

class TilemapScrollSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.TilemapScrollSystem")

    TilemapScrollSystem();

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;
};

}  // namespace systems
