#include "plat/PlayingChannels.hpp"

#include <algorithm>
#include <utility>

#include "plat/TrackedChannel.hpp"

namespace plat {

void PlayingChannels::add(const std::shared_ptr<TrackedChannel>& channel) {
    playing_.push_back(channel);  // first: a refusal leaves the channel as it was, not playing
    channel->startFrame_ = frame_;
    channel->running_ = true;
}

void PlayingChannels::deliverCompletions() {
    // A copy, as listeners may start or stop channels; taken out of the member so that a nested call
    // would only find it empty.
    std::vector<std::shared_ptr<TrackedChannel>> due = std::move(spare_);
    due.assign(playing_.begin(), playing_.end());
    for (const auto& c : due) c->completeIfDue(frame_);
    due.clear();
    spare_ = std::move(due);
}

void PlayingChannels::stopAll() {
    // Taken out whole, not copied: the output closes after a refusal too, with no heap to spare. A channel
    // that stops then finds itself gone from the list already.
    const std::vector<std::shared_ptr<TrackedChannel>> all = std::exchange(playing_, {});
    for (const auto& c : all) c->stop();
}

void PlayingChannels::remove(const TrackedChannel* channel) {
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(), [&](const auto& c) { return c.get() == channel; }),
                   playing_.end());
}

}  // namespace plat
