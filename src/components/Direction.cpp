/*
 * Holds the side an entity faces, set at construction.
 */
#include "components/Direction.hpp"

namespace components {

Direction::Direction(Dir value) : value(value) {}

}  // namespace components
