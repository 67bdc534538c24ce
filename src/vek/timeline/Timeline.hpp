#pragma once
// Delayed and repeating callbacks driven by the frame time its owner passes to update.
// Callbacks may add and cancel events, this one included, while update runs.
#include <cstdint>
#include <memory>
#include <vector>

#include "vek/timeline/TimelineEvent.hpp"

namespace vek::timeline {

class Timeline {
public:
    using EventPtr = std::shared_ptr<TimelineEvent>;
    using Callback = TimelineEvent::Callback;

    Timeline() = default;

    // Appends an event due at totalTime + interval.
    EventPtr add(double interval, int repeats, Callback callback);
    // One firing after time seconds.
    EventPtr after(double time, Callback callback);
    // When immediate, calls callback(0) at once and counts that as one firing (-1 stays without end).
    EventPtr every(double interval, Callback callback, int repeats = -1, bool immediate = false);
    // Removes the first occurrence; nothing when it is not there.
    void cancel(const EventPtr& event);
    // Fires the due events in list order, then advances totalTime by dt seconds.
    void update(double dt);

    double totalTime = 0;
    std::vector<EventPtr> events;

private:
    std::uint64_t pass_ = 0;
};

}  // namespace vek::timeline
