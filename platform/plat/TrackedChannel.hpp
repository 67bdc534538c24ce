#pragma once
// A channel on an output's PlayingChannels. It plays once added there; stopped or complete, it leaves the
// list and its position stays where it was. A driver says only where a live playback is and when it ended.
#include <cstdint>
#include <memory>

#include "plat/SoundChannel.hpp"

namespace plat {

class PlayingChannels;

class TrackedChannel : public SoundChannel {
public:
    double position() const final;
    void stop() final;

protected:
    // Not playing until PlayingChannels::add; until then the position is startMs.
    TrackedChannel(double startMs, double lengthMs, std::weak_ptr<PlayingChannels> list);

    // Milliseconds into the sound while playing (clamped to the length by position).
    virtual double livePosition() const = 0;
    // The playback has reached the end of the sound.
    virtual bool ended() const = 0;
    // The channel has stopped or completed: the driver lets go of the playback.
    virtual void release() {}

    double lengthMs() const { return lengthMs_; }

private:
    friend class PlayingChannels;
    bool completeIfDue(std::uint64_t frame);
    void finish();

    double lengthMs_;
    std::weak_ptr<PlayingChannels> list_;
    std::uint64_t startFrame_ = 0;
    bool running_ = false;
    double frozen_;
};

}  // namespace plat
