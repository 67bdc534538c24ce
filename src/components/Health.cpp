/*
 * Tracks hit points: current starts at max unless given, and hit floors it at 0.
 */
#include "components/Health.hpp"

namespace components {

Health::Health(double max, std::optional<double> current) : max(max), current(current.value_or(max)) {}

void Health::hit(double damage) {
    current -= damage;
    if (current < 0) current = 0;
}

}  // namespace components
