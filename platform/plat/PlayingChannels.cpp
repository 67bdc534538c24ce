#include "plat/PlayingChannels.hpp"

#include <algorithm>

#include "plat/TrackedChannel.hpp"

namespace plat {

void PlayingChannels::add(const std::shared_ptr<TrackedChannel>& channel) {
    channel->startFrame_ = frame_;
    channel->running_ = true;
    playing_.push_back(channel);
}

void PlayingChannels::deliverCompletions() {
    // A copy: listeners may start or stop channels.
    const std::vector<std::shared_ptr<TrackedChannel>> due = playing_;
    for (const auto& c : due) c->completeIfDue(frame_);
}

void PlayingChannels::stopAll() {
    const std::vector<std::shared_ptr<TrackedChannel>> all = playing_;
    for (const auto& c : all) c->stop();
}

void PlayingChannels::remove(const TrackedChannel* channel) {
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(), [&](const auto& c) { return c.get() == channel; }),
                   playing_.end());
}

}  // namespace plat
