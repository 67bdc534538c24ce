/*
 * Reads an AudioData as floats, frame by frame. pos_ is the one cursor shared by next and
 * nextFrames, so mixing the two calls continues where the other stopped.
 */
#include "vek/audio/AudioDataStream.hpp"

#include <algorithm>

#include "vek/Error.hpp"
#include "vek/audio/AudioData.hpp"

namespace vek::audio {

AudioDataStream::AudioDataStream(const AudioData& data)
    : IAudioStream(data.channels, data.rate, data.length), data_(data) {}

bool AudioDataStream::hasNext() { return pos_ < data_.length; }

AudioFrame AudioDataStream::next() {
    if (!hasNext()) throw Error("Audio stream has no more frames");
    AudioFrame frame;
    frame.key = pos_;
    frame.value.reserve(static_cast<std::size_t>(data_.channels));
    for (int c = 0; c < data_.channels; ++c) frame.value.push_back(data_.getSampleFloat(c, pos_));
    ++pos_;
    return frame;
}

int AudioDataStream::nextFrames(double* out, int maxFrames) {
    // Frames left, capped at maxFrames. A negative maxFrames or an exhausted stream gives 0. For
    // example, length 10, pos_ 8 and maxFrames 4 give 2, so out must hold n times channels
    // doubles.
    const int n = std::clamp(data_.length - pos_, 0, std::max(maxFrames, 0));
    for (int f = 0; f < n; ++f, ++pos_)
        for (int c = 0; c < data_.channels; ++c) *out++ = data_.getSampleFloat(c, pos_);
    return n;
}

}  // namespace vek::audio
