/*
 * Builds an event, moving the callback in; runAt and the pass marker keep their defaults.
 */
#include "vek/timeline/TimelineEvent.hpp"

#include <utility>

namespace vek::timeline {

TimelineEvent::TimelineEvent(double interval, int repeats, Callback callback)
    : interval(interval), repeats(repeats), callback(std::move(callback)) {}

}  // namespace vek::timeline
