#pragma once
// A ROM sound turned into a platform sound of 16-bit PCM, once, at boot.
#include <memory>

#include "plat/Sound.hpp"
#include "vek/audio/IAudioBuffer.hpp"
#include "vek/audio/IAudioStream.hpp"

namespace vek::openfl {

class AudioBuffer : public audio::IAudioBuffer {
public:
    static constexpr const char* kClassName = "vek.openfl.AudioBuffer";

    // Drains the stream. Throws "Only mono and stereo are supported" for 3 or more channels, and a vek::Error
    // when no platform is running or the platform refuses the sound (a sample rate it cannot play).
    explicit AudioBuffer(audio::IAudioStream& stream);
    // What the constructor refuses of a sound by its format, with the same words, before anything is built:
    // the packer and its listing refuse such a ROM as the boot does.
    static void check(int numChannels, int sampleRate);

    int numChannel() const override { return numChannel_; }
    int numSamples() const override { return numSamples_; }
    int sampleRate() const override { return sampleRate_; }

    std::shared_ptr<plat::Sound> sound;

private:
    int numChannel_;
    int numSamples_;
    int sampleRate_;
};

}  // namespace vek::openfl
