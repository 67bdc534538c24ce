/*
 * Holds the bounds, in seconds, of a repeating event's random period.
 */
#include "components/Periodical.hpp"

namespace components {

Periodical::Periodical(double periodMin, double periodMax) : periodMin(periodMin), periodMax(periodMax) {}

}  // namespace components
