#pragma once
// One playback of a sound. soundComplete fires once, at the natural end, on the main thread and never
// inside the play call that made the channel; stop silences it for good and fires nothing.
#include "plat/Listeners.hpp"

namespace plat {

class SoundChannel {
public:
    virtual ~SoundChannel();

    // Milliseconds into the sound; stays where it was once stopped or complete.
    virtual double position() const = 0;
    virtual void stop() = 0;

    Listeners<> soundComplete;

protected:
    SoundChannel() = default;
};

}  // namespace plat
