#pragma once
// Sound doubles that record what the framework asks of them; no audio device involved.
#include <memory>
#include <string>
#include <vector>

#include "vek/audio/AudioChannel.hpp"
#include "vek/audio/AudioMixer.hpp"
#include "vek/audio/IAudioBuffer.hpp"
#include "vek/audio/IAudioStream.hpp"

namespace support {

class TestAudioBuffer : public vek::audio::IAudioBuffer {
public:
    TestAudioBuffer(std::string label, int channels, int frames, int rate);
    // Drains the stream as a backend would, keeping the frames.
    static std::shared_ptr<TestAudioBuffer> fromStream(vek::audio::IAudioStream& stream, std::string label = {});

    int numChannel() const override { return channels_; }
    int numSamples() const override { return frames_; }
    int sampleRate() const override { return rate_; }

    std::string label;
    std::vector<std::vector<double>> frames;

private:
    int channels_, frames_, rate_;
};

class TestAudioChannel : public vek::audio::AudioChannel {
public:
    TestAudioChannel(std::shared_ptr<vek::audio::IAudioBuffer> buffer, bool loop);

    bool isEnded() override { return ended; }
    bool isPlaying() override { return playing; }
    void pause() override;
    void resume() override;
    void start() override;
    void stop() override;

    // The sound reached its end: a looping channel starts over silently, another one stops.
    void finish();

    std::shared_ptr<vek::audio::IAudioBuffer> buffer;
    bool loop;
    bool playing = false;
    bool ended = false;
    int starts = 0, pauses = 0, resumes = 0;
};

class TestAudioMixer : public vek::audio::AudioMixer {
public:
    std::shared_ptr<vek::audio::AudioChannel> createAudioChannel(std::shared_ptr<vek::audio::IAudioBuffer> buffer,
                                                                 bool loop) override;
    std::vector<std::shared_ptr<TestAudioChannel>> created;
};

}  // namespace support
