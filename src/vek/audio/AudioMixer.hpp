#pragma once
// A scene's sound player: starts sounds by ROM name, keeps the channels that play, and pauses and
// resumes them together. The backend subclass makes the channels.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vek/audio/AudioBufferCache.hpp"
#include "vek/audio/AudioChannel.hpp"
#include "vek/audio/IAudioBuffer.hpp"

namespace vek::audio {

class AudioMixer {
public:
    static constexpr const char* kClassName = "vek.audio.AudioMixer";

    AudioMixer();
    virtual ~AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    std::vector<std::shared_ptr<AudioChannel>> playing;
    std::vector<std::shared_ptr<AudioChannel>> pausedChannels;
    std::shared_ptr<AudioBufferCache> audioBufferCache;  // set when the scene is attached

    // A name wins over a buffer passed alongside. With no buffer found: a trace line and null.
    std::shared_ptr<AudioChannel> play(std::optional<std::string> name = std::nullopt,
                                       std::shared_ptr<IAudioBuffer> buffer = nullptr, bool loop = false);
    void pause();
    void resume();

    // Returns a new channel for the buffer, not yet started.
    virtual std::shared_ptr<AudioChannel> createAudioChannel(std::shared_ptr<IAudioBuffer> buffer, bool loop);

private:
    void forget(const AudioChannel* channel);

    // Channels may outlive their mixer (the backend holds them until they end); their listeners
    // check this before touching the lists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vek::audio
