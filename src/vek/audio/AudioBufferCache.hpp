#pragma once
// One platform sound per ROM sound, made once at boot and looked up by ROM name. The ROM's own table
// names them: the cache keeps one pointer a sound, in the ROM's order, and no copy of any name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vek/audio/IAudioBuffer.hpp"
#include "vek/audio/IAudioStream.hpp"

namespace vek {
class VEK;
}
namespace vek::rom {
class Rom;
}

namespace vek::audio {

class AudioBufferCache {
public:
    AudioBufferCache() = default;
    // Asks the kernel's BIOS for one buffer per sound of its ROM. A BIOS failure propagates, its text
    // naming the sound's chunk.
    explicit AudioBufferCache(VEK& vek);

    // One buffer per sound of the ROM, in its order, made by `make` (null for an entry without data); a
    // vek::Error it throws comes back naming the sound's chunk. The steps of the boot, which the packer
    // takes too with the BIOS's own buffers.
    using MakeBuffer = std::function<std::shared_ptr<IAudioBuffer>(IAudioStream&)>;
    static std::vector<std::shared_ptr<IAudioBuffer>> build(const rom::Rom& rom, const MakeBuffer& make);

    // Null when the name has no buffer.
    std::shared_ptr<IAudioBuffer> get(std::string_view name) const;
    // A buffer under a name the ROM does not hold, as a test or a tool adds one; the ROM's own sounds
    // are made at boot and stay.
    void put(const std::string& name, std::shared_ptr<IAudioBuffer> buffer);

private:
    // Where the ROM's table holds that name, or npos.
    std::size_t romPosition(std::string_view name) const;

    std::shared_ptr<const rom::Rom> rom_;
    std::vector<std::shared_ptr<IAudioBuffer>> romBuffers_;                     // by position in the ROM's sound table
    std::map<std::string, std::shared_ptr<IAudioBuffer>, std::less<>> others_;  // names the ROM does not hold
};

}  // namespace vek::audio
