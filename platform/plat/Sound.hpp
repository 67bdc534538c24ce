#pragma once
// A sound built from 16-bit PCM. Made by Platform::createSound, which binds it to the platform's output.
// The samples are kept as loaded, at their own rate; a driver converts them as they play.
#include <cstdint>
#include <memory>
#include <vector>

#include "plat/SoundChannel.hpp"

namespace plat {

class Sound : public std::enable_shared_from_this<Sound> {
public:
    virtual ~Sound();

    // samples: numSamples frames interleaved, one value per channel (two when stereo); sampleRate in Hz.
    // Throws std::invalid_argument when the count does not match or the rate is not a positive number.
    void loadPCM(std::vector<std::int16_t> samples, int numSamples, bool stereo, double sampleRate);
    // The rate check of loadPCM on its own, for a caller that must know before it builds the samples.
    static void checkRate(double sampleRate);

    int numSamples() const { return numSamples_; }  // frames
    int numChannels() const { return stereo_ ? 2 : 1; }
    double sampleRate() const { return sampleRate_; }
    double length() const;  // milliseconds
    const std::vector<std::int16_t>& samples() const { return *samples_; }
    // The same samples, for a playback that must keep them while the sound is loaded again.
    const std::shared_ptr<const std::vector<std::int16_t>>& sharedSamples() const { return samples_; }

    // Starts at startTime milliseconds (clamped to the sound); never refuses, never completes inside the call.
    virtual std::shared_ptr<SoundChannel> play(double startTime = 0) = 0;

protected:
    Sound();
    // startTime clamped to the sound; 0 for NaN.
    double startPosition(double startTime) const;

private:
    std::shared_ptr<const std::vector<std::int16_t>> samples_;
    int numSamples_ = 0;
    bool stereo_ = false;
    double sampleRate_ = 44100;
};

}  // namespace plat
