/*
 * Builds audio doubles. A buffer holds the frames drained from a stream, a channel counts calls
 * and tracks its playing and ended flags, and the mixer keeps every channel it creates, so tests
 * can inspect them later.
 */
#include "support/TestAudio.hpp"

#include <utility>

namespace support {

TestAudioBuffer::TestAudioBuffer(std::string label_, int channels, int frames_count, int rate)
    : label(std::move(label_)), channels_(channels), frames_(frames_count), rate_(rate) {}

std::shared_ptr<TestAudioBuffer> TestAudioBuffer::fromStream(vek::audio::IAudioStream& stream, std::string label) {
    auto b =
        std::make_shared<TestAudioBuffer>(std::move(label), stream.numChannels, stream.numSamples, stream.sampleRate);
    while (stream.hasNext()) b->frames.push_back(stream.next().value);
    return b;
}

TestAudioChannel::TestAudioChannel(std::shared_ptr<vek::audio::IAudioBuffer> b, bool l)
    : buffer(std::move(b)), loop(l) {}

void TestAudioChannel::start() {
    ++starts;
    playing = true;
}

void TestAudioChannel::pause() {
    ++pauses;
    playing = false;
}

void TestAudioChannel::resume() {
    ++resumes;
    playing = true;
}

void TestAudioChannel::stop() {
    playing = false;
    ended = true;
    // The flags are set before the base class's stop runs, so they already read as ended by then.
    AudioChannel::stop();
}

void TestAudioChannel::finish() {
    // A looping channel keeps playing, and its start count stays unchanged.
    if (!loop) stop();
}

std::shared_ptr<vek::audio::AudioChannel> TestAudioMixer::createAudioChannel(
    std::shared_ptr<vek::audio::IAudioBuffer> buffer, bool loop) {
    auto c = std::make_shared<TestAudioChannel>(std::move(buffer), loop);
    created.push_back(c);
    return c;
}

}  // namespace support
