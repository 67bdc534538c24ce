#include "vek/timeline/Timeline.hpp"

#include <algorithm>
#include <utility>

namespace vek::timeline {

Timeline::EventPtr Timeline::add(double interval, int repeats, Callback callback) {
    auto event = std::make_shared<TimelineEvent>(interval, repeats, std::move(callback));
    event->runAt = totalTime + interval;
    events.push_back(event);
    return event;
}

Timeline::EventPtr Timeline::after(double time, Callback callback) { return add(time, 1, std::move(callback)); }

Timeline::EventPtr Timeline::every(double interval, Callback callback, int repeats, bool immediate) {
    if (immediate) {
        if (callback) callback(0);
        --repeats;
    }
    return add(interval, repeats, std::move(callback));
}

void Timeline::cancel(const EventPtr& event) {
    const auto it = std::find(events.begin(), events.end(), event);
    if (it != events.end()) events.erase(it);
}

void Timeline::update(double dt) {
    const std::uint64_t pass = ++pass_;
    // Each step takes the first event this pass has not visited: callbacks may remove events before or after
    // the current one, or append new ones, and still no event is skipped or visited twice.
    std::size_t i = 0;
    while (true) {
        while (i < events.size() && events[i]->visitedPass_ == pass) ++i;
        if (i >= events.size()) break;
        const EventPtr event = events[i];  // keeps it alive if its callback cancels it
        event->visitedPass_ = pass;
        if (event->runAt <= totalTime) {
            const double lateness = totalTime - event->runAt;
            if (const Callback cb = event->callback) cb(lateness);
            if (event->repeats >= 0 && --event->repeats <= 0) {
                cancel(event);
            } else {
                event->runAt = event->interval + totalTime - lateness;
            }
        }
        i = 0;  // the list may have changed anywhere; visited events are skipped again
    }
    totalTime += dt;
}

}  // namespace vek::timeline
