/*
 * Holds the followed entity's Spatial itself, so facing tracks its moves.
 */
#include "components/TurnTo.hpp"

namespace components {

TurnTo::TurnTo(std::shared_ptr<Spatial> to) : to(std::move(to)) {}

}  // namespace components
