#pragma once
// One scheduled callback of a timeline.
#include <cstdint>
#include <functional>

namespace vek::timeline {

class Timeline;

struct TimelineEvent {
    using Callback = std::function<void(double lateness)>;

    explicit TimelineEvent(double interval = 1.0, int repeats = 1, Callback callback = {});

    double interval;  // seconds: before the first firing and between firings
    int repeats;      // firings still to come; negative means without end
    Callback callback;
    double runAt = 0;  // timeline time at or after which it fires next; set by Timeline::add

private:
    friend class Timeline;
    std::uint64_t visitedPass_ = 0;  // the last update pass that visited it
};

}  // namespace vek::timeline
