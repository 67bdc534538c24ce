/*
 * Holds how far above its entity a word box is drawn.
 */
#include "components/MatchDisplay.hpp"

namespace components {

MatchDisplay::MatchDisplay(double shiftY) : shiftY(shiftY) {}

}  // namespace components
