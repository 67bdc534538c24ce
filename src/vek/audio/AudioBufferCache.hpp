#pragma once
// One platform sound per ROM sound, made once at boot and looked up by ROM name.
#include <map>
#include <memory>
#include <string>

#include "vek/audio/IAudioBuffer.hpp"

namespace vek {
class VEK;
}

namespace vek::audio {

class AudioBufferCache {
public:
    AudioBufferCache() = default;
    // Asks the kernel's BIOS for one buffer per sound of its ROM; a BIOS failure propagates.
    explicit AudioBufferCache(VEK& vek);

    std::map<std::string, std::shared_ptr<IAudioBuffer>> buffers;
    VEK* vek = nullptr;

    // Null when the name has no buffer.
    std::shared_ptr<IAudioBuffer> get(const std::string& name) const;
    void put(const std::string& name, std::shared_ptr<IAudioBuffer> buffer);
};

}  // namespace vek::audio
