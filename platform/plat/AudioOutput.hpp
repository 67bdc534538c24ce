#pragma once
// What a driver plays sounds through. The platform calls beginFrame at the start of each frame and
// deliverCompletions later in it, both on the main thread. The output keeps the list of playing channels;
// a driver makes the sounds and their channels.
#include <cstdint>
#include <memory>

#include "plat/PlayingChannels.hpp"
#include "plat/Sound.hpp"

namespace plat {

class AudioOutput {
public:
    virtual ~AudioOutput();
    virtual std::shared_ptr<Sound> createSound() = 0;

    void beginFrame(std::uint64_t frame) { channels_->beginFrame(frame); }
    // Fires soundComplete for channels that ended and were started before the current frame.
    void deliverCompletions() { channels_->deliverCompletions(); }
    std::size_t playingChannels() const { return channels_->size(); }

protected:
    AudioOutput();
    // Held weakly by sounds and channels, which may outlive the output.
    const std::shared_ptr<PlayingChannels>& channels() const { return channels_; }

private:
    std::shared_ptr<PlayingChannels> channels_;
};

}  // namespace plat
