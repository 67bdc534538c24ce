#pragma once
// The channels an audio output is playing, kept on the main thread. A channel joins when played and leaves
// when it completes or is stopped; completions are fired from deliverCompletions, never inside play.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

class TrackedChannel;

class PlayingChannels {
public:
    void beginFrame(std::uint64_t frame) { frame_ = frame; }
    // From now on the channel plays; it may complete from the next frame on. Refused, it never plays.
    void add(const std::shared_ptr<TrackedChannel>& channel);
    // Fires soundComplete for channels that ended and were started before the current frame.
    void deliverCompletions();
    std::size_t size() const { return playing_.size(); }
    // The output is closing: every channel stops where it is, without completing. Takes no heap.
    void stopAll();

private:
    friend class TrackedChannel;
    void remove(const TrackedChannel* channel);

    std::uint64_t frame_ = 0;
    std::vector<std::shared_ptr<TrackedChannel>> playing_;
    std::vector<std::shared_ptr<TrackedChannel>>
        spare_;  // kept between frames so a frame with sounds allocates nothing
};

}  // namespace plat
