#include "vek/audio/AudioDataStream.hpp"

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

}  // namespace vek::audio
