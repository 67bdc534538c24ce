/*
 * Starts a countdown of the given seconds; func starts empty.
 */
#include "components/Timer.hpp"

namespace components {

Timer::Timer(double time) : time(time) {}

}  // namespace components
