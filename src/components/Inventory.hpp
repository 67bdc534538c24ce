#pragma once
// The items an entity holds, in order of collection. Items are shared with the loot that gave them.
#include <memory>
#include <vector>

#include "components/Item.hpp"
#include "vek/ecs/Component.hpp"

namespace components {

class Inventory : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Inventory")

    Inventory() = default;

    std::vector<std::shared_ptr<Item>> items;
};

}  // namespace components
