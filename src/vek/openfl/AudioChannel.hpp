#pragma once
// One playback of an AudioBuffer on a platform channel. Pausing stops the platform channel and keeps its
// position; resuming starts a new one there. A looping channel starts over at its end and never ends.
#include <memory>

#include "plat/Listeners.hpp"
#include "plat/SoundChannel.hpp"
#include "vek/audio/AudioChannel.hpp"
#include "vek/openfl/AudioBuffer.hpp"

namespace vek::openfl {

class AudioChannel : public audio::AudioChannel, public std::enable_shared_from_this<AudioChannel> {
public:
    static constexpr const char* kClassName = "vek.openfl.AudioChannel";

    // Make it through a shared_ptr: the platform's completion reaches the channel through a weak reference.
    explicit AudioChannel(std::shared_ptr<AudioBuffer> buffer, bool loop = false);
    ~AudioChannel() override;

    bool isEnded() override;
    bool isPlaying() override;
    void pause() override;
    void resume() override;
    void start() override;
    // Silences the platform channel too, then tells the listeners (ENDED).
    void stop() override;

    // Starts platform playback at _position.
    void play();
    void onSoundComplete();

    bool _ended = false;
    bool _playing = false;
    bool _loop;
    double _position = 0;  // milliseconds
    std::shared_ptr<AudioBuffer> buffer;
    std::shared_ptr<plat::SoundChannel> channel;

private:
    // Drops the completion listener from the platform channel and silences it.
    void detach();
    plat::ListenerId completeId_ = 0;
};

}  // namespace vek::openfl
