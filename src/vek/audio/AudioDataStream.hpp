#pragma once
// Streams the frames of an AudioData in order, as floats; every frame lies inside the data, so it never runs out early.
#include "vek/audio/IAudioStream.hpp"

namespace vek::audio {

class AudioData;

class AudioDataStream : public IAudioStream {
public:
    // Refers to `data`, which must outlive the stream (ROM sounds live for the whole run).
    explicit AudioDataStream(const AudioData& data);

    bool hasNext() override;
    // Throws vek::Error once every frame has been taken.
    AudioFrame next() override;
    // The next frames, at most maxFrames, into out (channel 0 first, as next gives them), without a
    // container per frame; the number taken, 0 at the end.
    int nextFrames(double* out, int maxFrames);

private:
    int pos_ = 0;
    const AudioData& data_;
};

}  // namespace vek::audio
