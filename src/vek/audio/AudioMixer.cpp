#include "vek/audio/AudioMixer.hpp"

#include <algorithm>
#include <utility>

#include "vek/Error.hpp"
#include "vek/Trace.hpp"

namespace vek::audio {

namespace {
void eraseFirst(std::vector<std::shared_ptr<AudioChannel>>& list, const AudioChannel* channel) {
    const auto it = std::find_if(list.begin(), list.end(), [channel](const auto& c) { return c.get() == channel; });
    if (it != list.end()) list.erase(it);
}
}  // namespace

AudioMixer::AudioMixer() = default;

std::shared_ptr<AudioChannel> AudioMixer::play(std::optional<std::string> name, std::shared_ptr<IAudioBuffer> buffer,
                                               bool loop) {
    if (name) buffer = audioBufferCache ? audioBufferCache->get(*name) : nullptr;
    if (!buffer) {
        trace((name ? *name : std::string("null")) + " - no such audio buffer");
        return nullptr;
    }
    auto channel = createAudioChannel(std::move(buffer), loop);
    playing.push_back(channel);
    // Raw channel pointer: capturing the shared_ptr would make the channel own itself.
    std::weak_ptr<bool> alive = alive_;
    const AudioChannel* raw = channel.get();
    channel->listen([this, alive, raw](const AudioEvent&) {
        if (alive.expired()) return;
        forget(raw);
    });
    channel->start();
    return channel;
}

void AudioMixer::forget(const AudioChannel* channel) {
    eraseFirst(playing, channel);
    // An ended channel must not be resumed by the next resume().
    eraseFirst(pausedChannels, channel);
}

void AudioMixer::pause() {
    for (std::size_t i = 0; i < playing.size(); ++i) {
        auto c = playing[i];
        if (c->isPlaying()) {
            c->pause();
            pausedChannels.push_back(c);
        }
    }
}

void AudioMixer::resume() {
    // Walk a copy: a channel that ends as it resumes drops itself from pausedChannels.
    const auto channels = pausedChannels;
    for (const auto& c : channels) c->resume();
    pausedChannels.clear();
}

std::shared_ptr<AudioChannel> AudioMixer::createAudioChannel(std::shared_ptr<IAudioBuffer>, bool) {
    throw NotImplementedError(kClassName, "createAudioChannel");
}

}  // namespace vek::audio
