/*
 * Builds and serves the ROM's platform sounds. The kernel constructor hands build a maker that
 * calls the BIOS, and build walks the ROM's audio table in order. Lookups map a name to its table
 * position first and fall back to names added through put.
 */
#include "vek/audio/AudioBufferCache.hpp"

#include <utility>

#include "plat/Heap.hpp"
#include "vek/Error.hpp"
#include "vek/VEK.hpp"
#include "vek/audio/AudioData.hpp"
#include "vek/audio/AudioDataStream.hpp"
#include "vek/bios/BIOS.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/rom/RomChunk.hpp"

namespace vek::audio {

AudioBufferCache::AudioBufferCache(VEK& kernel) : rom_(kernel.rom) {
    // With no ROM the cache starts empty, and get finds only names added through put.
    if (!rom_) return;
    romBuffers_ = build(*rom_, [&](IAudioStream& stream) { return kernel.bios->createAudioBuffer(stream); });
}

std::vector<std::shared_ptr<IAudioBuffer>> AudioBufferCache::build(const rom::Rom& rom, const MakeBuffer& make) {
    const plat::heap::Task stage("building the audio cache");
    std::vector<std::shared_ptr<IAudioBuffer>> buffers;
    buffers.reserve(rom.audio.size());
    for (const auto& [name, data] : rom.audio) {
        std::shared_ptr<IAudioBuffer> buffer;
        // An entry without data keeps a null slot, so each buffer's index still matches the ROM
        // table.
        if (data) {
            AudioDataStream stream(*data);
            try {
                buffer = make(stream);
            } catch (const Error& e) {
                // Only a vek::Error is rethrown with the chunk label; other exceptions pass
                // unchanged.
                throw Error(e.what() + (" in " + rom::RomChunk::label(rom::RomChunk::AUDIO, name)));
            }
        }
        buffers.push_back(std::move(buffer));
    }
    return buffers;
}

std::size_t AudioBufferCache::romPosition(std::string_view name) const {
    if (!rom_) return std::string_view::npos;
    const std::size_t at = rom_->audio.position(name);
    // Any position outside romBuffers_ becomes npos, which keeps the index in get in range.
    return at < romBuffers_.size() ? at : std::string_view::npos;
}

std::shared_ptr<IAudioBuffer> AudioBufferCache::get(std::string_view name) const {
    // A ROM name shadows a put under the same name, since others_ is read only when the table
    // misses.
    if (const std::size_t at = romPosition(name); at != std::string_view::npos) return romBuffers_[at];
    const auto it = others_.find(name);
    return it == others_.end() ? nullptr : it->second;
}

void AudioBufferCache::put(const std::string& name, std::shared_ptr<IAudioBuffer> buffer) {
    // Replaces any earlier buffer under the name.
    others_[name] = std::move(buffer);
}

}  // namespace vek::audio
