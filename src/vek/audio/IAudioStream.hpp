#pragma once
// A forward, one-pass source of sample frames: what the BIOS turns into a platform sound.
#include <vector>

namespace vek::audio {

// One frame of a stream: its index and one sample per channel, channel 0 first, each in [-1, 1).
struct AudioFrame {
    int key = 0;
    std::vector<double> value;
};

class IAudioStream {
public:
    virtual ~IAudioStream();

    int numChannels = 0;  // samples per frame
    int sampleRate = 0;   // frames per second
    int numSamples = 0;   // frames the stream yields; backends size their sound from this

    virtual bool hasNext() = 0;
    virtual AudioFrame next() = 0;

protected:
    IAudioStream(int channels, int rate, int frames) : numChannels(channels), sampleRate(rate), numSamples(frames) {}
};

}  // namespace vek::audio
