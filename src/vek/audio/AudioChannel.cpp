/*
 * A base channel whose controls throw NotImplementedError until a backend overrides them. Only
 * stop works: it emits ENDED, which is how AudioMixer drops the channel.
 */
#include "vek/audio/AudioChannel.hpp"

#include "vek/Error.hpp"

namespace vek::audio {

bool AudioChannel::isEnded() { throw NotImplementedError(kClassName, "isEnded"); }
bool AudioChannel::isPlaying() { throw NotImplementedError(kClassName, "isPlaying"); }
void AudioChannel::pause() { throw NotImplementedError(kClassName, "pause"); }
void AudioChannel::resume() { throw NotImplementedError(kClassName, "resume"); }
void AudioChannel::start() { throw NotImplementedError(kClassName, "start"); }
void AudioChannel::stop() { emit(AudioEvent::ENDED); }

}  // namespace vek::audio
