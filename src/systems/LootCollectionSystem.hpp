#pragma once
// Homes loot onto its collector with a step that grows every update, collects it within 8 px
// (sound, item into the inventory, "key" sound for the key) and reports when none is left.
#include <functional>

#include "vek/ecs/System.hpp"

namespace systems {

class LootCollectionSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.LootCollectionSystem")

    static constexpr double kReach = 8;         // px
    static constexpr double kAcceleration = 5;  // px per update, gained per second

    LootCollectionSystem();

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;

    // Called once the last piece held here is collected. Replaceable; empty does nothing.
    std::function<void()> allCollected = [] {};
};

}  // namespace systems
