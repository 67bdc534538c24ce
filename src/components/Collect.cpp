/*
 * Holds the entity a loot item flies to; its speed starts at 0.
 */
#include "components/Collect.hpp"

#include <utility>

namespace components {

Collect::Collect(vek::ecs::EntityPtr collector) : collector(std::move(collector)) {}

}  // namespace components
