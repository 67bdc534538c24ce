#pragma once
// The loot entities, not yet in any engine, that an entity scatters when it dies.
#include <vector>

#include "vek/ecs/Component.hpp"
#include "vek/ecs/Entity.hpp"

namespace components {

class LootContainer : public vek::ecs::Component {
    VEK_ECS_CLASS("components.LootContainer")

    explicit LootContainer(std::vector<vek::ecs::EntityPtr> loot);

    std::vector<vek::ecs::EntityPtr> loot;
};

}  // namespace components
