#include "plat/Sound.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace plat {

namespace {

// Every sound without samples shares one empty list: a ROM may hold millions of them.
const std::shared_ptr<const std::vector<std::int16_t>>& noSamples() {
    static const auto empty = std::make_shared<const std::vector<std::int16_t>>();
    return empty;
}

}  // namespace

Sound::Sound() : samples_(noSamples()) {}

Sound::~Sound() = default;

void Sound::loadPCM(std::vector<std::int16_t> samples, int numSamples, bool stereo, double sampleRate) {
    const std::size_t perFrame = stereo ? 2 : 1;
    if (numSamples < 0 || samples.size() != static_cast<std::size_t>(numSamples) * perFrame) {
        throw std::invalid_argument("PCM data holds " + std::to_string(samples.size()) + " values, not " +
                                    std::to_string(numSamples) + " frames of " + std::to_string(perFrame));
    }
    checkRate(sampleRate);
    samples_ = samples.empty() ? noSamples() : std::make_shared<const std::vector<std::int16_t>>(std::move(samples));
    numSamples_ = numSamples;
    stereo_ = stereo;
    sampleRate_ = sampleRate;
}

void Sound::checkRate(double sampleRate) {
    // Any rate plays: drivers step through the samples at the ratio to their own, so none costs memory.
    if (!(sampleRate > 0) || !std::isfinite(sampleRate)) {
        throw std::invalid_argument("Invalid sample rate " + std::to_string(sampleRate));
    }
}

double Sound::length() const { return numSamples_ * 1000.0 / sampleRate_; }

double Sound::startPosition(double startTime) const {
    return std::isnan(startTime) ? 0.0 : std::clamp(startTime, 0.0, length());
}

}  // namespace plat
