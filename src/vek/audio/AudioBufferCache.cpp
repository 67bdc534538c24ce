#include "vek/audio/AudioBufferCache.hpp"

#include <utility>

#include "vek/VEK.hpp"
#include "vek/audio/AudioData.hpp"
#include "vek/audio/AudioDataStream.hpp"
#include "vek/bios/BIOS.hpp"
#include "vek/rom/Rom.hpp"

namespace vek::audio {

AudioBufferCache::AudioBufferCache(VEK& kernel) : vek(&kernel) {
    for (const auto& [name, data] : kernel.rom->audio) {
        if (!data) continue;
        auto stream = data->iterator();
        buffers[name] = kernel.bios->createAudioBuffer(*stream);
    }
}

std::shared_ptr<IAudioBuffer> AudioBufferCache::get(const std::string& name) const {
    const auto it = buffers.find(name);
    return it == buffers.end() ? nullptr : it->second;
}

void AudioBufferCache::put(const std::string& name, std::shared_ptr<IAudioBuffer> buffer) {
    buffers[name] = std::move(buffer);
}

}  // namespace vek::audio
