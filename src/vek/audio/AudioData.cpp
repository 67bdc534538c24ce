#include "vek/audio/AudioData.hpp"

#include <climits>
#include <cmath>
#include <utility>

#include "vek/Error.hpp"
#include "vek/audio/AudioDataStream.hpp"

namespace vek::audio {

namespace {

int bytesPerSampleOf(int bps) { return static_cast<int>(std::trunc(bps * 0.125)); }

// Whole frames in `size` bytes. Integer division gives the truncated quotient exactly, and a sound
// without channels or with samples under one byte has none (no division by zero).
int frameCount(std::size_t size, int channels, int bytesPerSample) {
    if (channels <= 0 || bytesPerSample <= 0) return 0;
    const auto frames = static_cast<long long>(size) / (static_cast<long long>(channels) * bytesPerSample);
    return frames > INT_MAX ? INT_MAX : static_cast<int>(frames);
}

}  // namespace

AudioData::AudioData(std::string name_, int channels_, int rate_, int bps_, std::vector<std::uint8_t> samples)
    : name(std::move(name_)),
      channels(channels_),
      rate(rate_),
      bps(bps_),
      length(frameCount(samples.size(), channels_, bytesPerSampleOf(bps_))),
      data(std::move(samples)),
      bytesPerSample_(bytesPerSampleOf(bps_)) {}

int AudioData::getSampleInt(int channel, int frame) const {
    if (bps != 8 && bps != 16 && bps != 24 && bps != 32) return 0;
    // Sample index in 64 bits: it cannot overflow, and clamping it before scaling keeps the product small.
    const long long size = static_cast<long long>(data.size());
    long long index = channel + static_cast<long long>(frame) * channels;
    if (index < 0) index = 0;
    if (index > size) index = size;
    long long pos = index * bytesPerSample_;
    if (pos > size) pos = size;
    if (size - pos < bytesPerSample_) throw EofError("Unexpected end of data");

    std::uint32_t raw = 0;
    for (int i = 0; i < bytesPerSample_; ++i) raw |= static_cast<std::uint32_t>(data[pos + i]) << (8 * i);
    // Sign-extend from the sample's top bit.
    const std::uint32_t sign = 1u << (bps - 1);
    if (bps == 32) return static_cast<std::int32_t>(raw);
    return static_cast<int>(static_cast<std::int32_t>(raw ^ sign) - static_cast<std::int32_t>(sign));
}

double AudioData::getSampleFloat(int channel, int frame) const {
    if (bps != 8 && bps != 16 && bps != 24 && bps != 32) return 0.0;
    return std::ldexp(static_cast<double>(getSampleInt(channel, frame)), -(bps - 1));
}

std::unique_ptr<AudioDataStream> AudioData::iterator() const { return std::make_unique<AudioDataStream>(*this); }

}  // namespace vek::audio
