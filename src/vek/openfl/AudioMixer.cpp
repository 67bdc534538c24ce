/*
 * Wraps a generic audio buffer in an OpenFL audio channel, and accepts only buffers of the OpenFL
 * kind.
 */
#include "vek/openfl/AudioMixer.hpp"

#include "vek/Error.hpp"
#include "vek/openfl/AudioBuffer.hpp"
#include "vek/openfl/AudioChannel.hpp"

namespace vek::openfl {

std::shared_ptr<audio::AudioChannel> AudioMixer::createAudioChannel(std::shared_ptr<audio::IAudioBuffer> buffer,
                                                                    bool loop) {
    auto own = std::dynamic_pointer_cast<AudioBuffer>(std::move(buffer));
    // A null buffer also fails the cast, so it throws here as well.
    if (!own) throw Error("An audio channel needs an OpenFL audio buffer");
    return std::make_shared<AudioChannel>(std::move(own), loop);
}

}  // namespace vek::openfl
