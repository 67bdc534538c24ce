/*
 * Declares the ROM chunk that holds a sound; getAudio reads its payload into audio::AudioData,
 * which is only forward-declared here.
 */
#pragma once
// Type 6: interleaved signed little-endian PCM samples.
#include <memory>

#include "vek/rom/RomChunk.hpp"

namespace vek::audio {
class AudioData;
}

namespace vek::rom {

class AudioChunk : public RomChunk {
public:
    static constexpr std::string_view kClassName = "vek.rom.AudioChunk";

    AudioChunk(std::string name, Bytes data) : RomChunk(AUDIO, std::move(name), std::move(data)) {}

    std::shared_ptr<audio::AudioData> getAudio() const;

    std::string_view className() const override { return kClassName; }
};

}  // namespace vek::rom
