/*
 * Keeps a channel's position frozen while not running and asks the driver for it while running.
 * Stop and completion both go through finish, which clears running, lets the driver release the
 * playback and removes the channel from its list if that list still exists; only completion
 * dispatches soundComplete, after finish.
 */
#include "plat/TrackedChannel.hpp"

#include <algorithm>
#include <utility>

#include "plat/PlayingChannels.hpp"

namespace plat {

TrackedChannel::TrackedChannel(double startMs, double lengthMs, std::weak_ptr<PlayingChannels> list)
    : lengthMs_(lengthMs), list_(std::move(list)), frozen_(startMs) {}

double TrackedChannel::position() const {
    if (!running_) return frozen_;
    return std::min(lengthMs_, livePosition());
}

void TrackedChannel::stop() {
    if (!running_) return;
    frozen_ = position();
    finish();
}

bool TrackedChannel::completeIfDue(std::uint64_t frame) {
    // Never in the frame that started the channel: its listener may not be added yet.
    if (!running_ || startFrame_ >= frame || !ended()) return false;
    frozen_ = lengthMs_;
    finish();
    soundComplete.dispatch();
    return true;
}

void TrackedChannel::finish() {
    running_ = false;
    release();
    if (const auto list = list_.lock()) list->remove(this);
}

}  // namespace plat
