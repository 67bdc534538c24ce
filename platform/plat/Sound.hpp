#pragma once
// A sound built from 16-bit PCM. Made by Platform::createSound, which binds it to the platform's output.
#include <cstdint>
#include <memory>
#include <vector>

#include "plat/SoundChannel.hpp"

namespace plat {

class Sound : public std::enable_shared_from_this<Sound> {
public:
    virtual ~Sound();

    // samples: numSamples frames interleaved, one value per channel (two when stereo).
    // Throws std::invalid_argument when the count does not match or the rate is outside 100 to 1,000,000 Hz,
    // and std::length_error when the driver cannot hold the sound.
    void loadPCM(std::vector<std::int16_t> samples, int numSamples, bool stereo, double sampleRate);

    int numSamples() const { return numSamples_; }  // frames
    int numChannels() const { return stereo_ ? 2 : 1; }
    double sampleRate() const { return sampleRate_; }
    double length() const;  // milliseconds
    const std::vector<std::int16_t>& samples() const { return samples_; }

    // Starts at startTime milliseconds (clamped to the sound); never refuses, never completes inside the call.
    virtual std::shared_ptr<SoundChannel> play(double startTime = 0) = 0;

protected:
    Sound() = default;
    // After loadPCM: a driver converts the samples for its device here.
    virtual void loaded() {}

private:
    std::vector<std::int16_t> samples_;
    int numSamples_ = 0;
    bool stereo_ = false;
    double sampleRate_ = 44100;
};

}  // namespace plat
