#pragma once
// The PCM samples of one ROM sound: interleaved frames of signed little-endian integers of 8, 16, 24 or 32 bits.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vek::audio {

class AudioDataStream;

class AudioData {
public:
    // `samples` is taken as is: frames one after the other, each holding channel 0, 1, ... in order.
    // A sound with channels <= 0 or bps < 8 has no frames.
    AudioData(std::string name, int channels, int rate, int bps, std::vector<std::uint8_t> samples);

    const std::string name;
    const int channels;
    const int rate;
    const int bps;     // bits per sample
    const int length;  // whole frames held by `data`
    const std::vector<std::uint8_t> data;

    // Signed sample of `channel` in `frame`; 0 for a bps other than 8, 16, 24 or 32.
    // Positions before the start read from the start; a read past the end throws vek::EofError.
    int getSampleInt(int channel, int frame) const;
    // The sample scaled by 2^-(bps-1) into [-1, 1); 0 for an unsupported bps.
    double getSampleFloat(int channel, int frame) const;

    // A one-pass stream over every frame. It refers to this data, which must outlive it.
    std::unique_ptr<AudioDataStream> iterator() const;

private:
    const int bytesPerSample_;
};

}  // namespace vek::audio
