#include "vek/audio/AudioBufferCache.hpp"

#include <utility>

namespace vek::audio {

std::shared_ptr<IAudioBuffer> AudioBufferCache::get(const std::string& name) const {
    const auto it = buffers.find(name);
    return it == buffers.end() ? nullptr : it->second;
}

void AudioBufferCache::put(const std::string& name, std::shared_ptr<IAudioBuffer> buffer) {
    buffers[name] = std::move(buffer);
}

}  // namespace vek::audio
