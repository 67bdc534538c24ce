/*
 * Stores the entity a gun aims at, taking the pointer over.
 */
#include "components/Target.hpp"

#include <utility>

namespace components {

Target::Target(vek::ecs::EntityPtr entity) : entity(std::move(entity)) {}

}  // namespace components
