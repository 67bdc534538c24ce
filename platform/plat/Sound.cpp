#include "plat/Sound.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace plat {

namespace {
// Below this a short sound would resample into gigabytes.
constexpr double kMinRate = 100;
constexpr double kMaxRate = 1'000'000;
}  // namespace

Sound::~Sound() = default;

void Sound::loadPCM(std::vector<std::int16_t> samples, int numSamples, bool stereo, double sampleRate) {
    const std::size_t perFrame = stereo ? 2 : 1;
    if (numSamples < 0 || samples.size() != static_cast<std::size_t>(numSamples) * perFrame) {
        throw std::invalid_argument("PCM data holds " + std::to_string(samples.size()) + " values, not " +
                                    std::to_string(numSamples) + " frames of " + std::to_string(perFrame));
    }
    if (!(sampleRate >= kMinRate && sampleRate <= kMaxRate)) {
        throw std::invalid_argument("Invalid sample rate " + std::to_string(sampleRate));
    }
    samples_ = std::move(samples);
    numSamples_ = numSamples;
    stereo_ = stereo;
    sampleRate_ = sampleRate;
    loaded();
}

double Sound::length() const { return numSamples_ * 1000.0 / sampleRate_; }

}  // namespace plat
