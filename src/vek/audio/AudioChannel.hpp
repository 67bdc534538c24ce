#pragma once
// One playing sound. The backend supplies the real channel; a subclass's stop() must end output
// and then call this stop(), which tells the listeners.
#include "vek/audio/AudioEvent.hpp"
#include "vek/events/Emitter.hpp"

namespace vek::audio {

class AudioChannel : public events::Emitter<AudioEvent> {
public:
    static constexpr const char* kClassName = "vek.audio.AudioChannel";

    virtual ~AudioChannel() = default;

    virtual bool isEnded();
    virtual bool isPlaying();
    virtual void pause();
    virtual void resume();
    virtual void start();
    virtual void stop();
};

}  // namespace vek::audio
