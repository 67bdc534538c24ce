/*
 * Holds the loot entities that an entity drops when it dies.
 */
#include "components/LootContainer.hpp"

#include <utility>

namespace components {

LootContainer::LootContainer(std::vector<vek::ecs::EntityPtr> loot) : loot(std::move(loot)) {}

}  // namespace components
