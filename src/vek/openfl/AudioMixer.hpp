#pragma once
// A scene's mixer on the platform layer: its channels are OpenFL audio channels.
#include <memory>

#include "vek/audio/AudioMixer.hpp"

namespace vek::openfl {

class AudioMixer : public audio::AudioMixer {
public:
    static constexpr const char* kClassName = "vek.openfl.AudioMixer";

    // Throws vek::Error when the buffer was not made by the OpenFL BIOS.
    std::shared_ptr<audio::AudioChannel> createAudioChannel(std::shared_ptr<audio::IAudioBuffer> buffer,
                                                            bool loop = false) override;
};

}  // namespace vek::openfl
