/*
 * Plays an AudioBuffer's sound on one platform channel at a time: play starts at the saved
 * position, pause saves that position and drops the channel, and completion either loops from zero
 * or stops.
 */
#include "vek/openfl/AudioChannel.hpp"

#include <utility>

#include "vek/Error.hpp"

namespace vek::openfl {

AudioChannel::AudioChannel(std::shared_ptr<AudioBuffer> buffer_, bool loop) : _loop(loop), buffer(std::move(buffer_)) {
    if (!buffer || !buffer->sound) throw Error("An audio channel needs an OpenFL audio buffer");
}

AudioChannel::~AudioChannel() {
    // Unsubscribes so the platform channel no longer calls back into this object.
    if (channel && completeId_) channel->soundComplete.remove(completeId_);
}

bool AudioChannel::isEnded() { return _ended; }

bool AudioChannel::isPlaying() { return _playing; }

void AudioChannel::play() {
    // A channel still held (start twice, or the one that just completed) is let go first.
    detach();
    channel = buffer->sound->play(_position);
    // The capture is weak so the callback never keeps this object alive; weak_from_this needs
    // shared_ptr ownership, or completion is never handled.
    std::weak_ptr<AudioChannel> self = weak_from_this();
    completeId_ = channel->soundComplete.add([self] {
        if (const auto c = self.lock()) c->onSoundComplete();
    });
    _playing = true;
}

void AudioChannel::pause() {
    _playing = false;
    if (!channel) return;  // never started: nothing to save
    _position = channel->position();
    detach();
}

void AudioChannel::resume() { play(); }

void AudioChannel::start() { play(); }

void AudioChannel::stop() {
    _playing = false;
    _ended = true;
    detach();
    audio::AudioChannel::stop();
}

void AudioChannel::onSoundComplete() {
    if (_loop) {
        _position = 0;
        play();
    } else {
        stop();
    }
}

void AudioChannel::detach() {
    if (!channel) return;
    if (completeId_) channel->soundComplete.remove(completeId_);
    // Cleared so that the destructor and a later detach do not remove the subscription twice.
    completeId_ = 0;
    channel->stop();
}

}  // namespace vek::openfl
