/*
 * Holds the amount that a floating damage number shows.
 */
#include "components/DamageDisplay.hpp"

namespace components {

DamageDisplay::DamageDisplay(double damage) : damage(damage) {}

}  // namespace components
