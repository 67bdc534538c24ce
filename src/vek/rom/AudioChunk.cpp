/*
 * Reads an audio chunk's header and samples into audio::AudioData.
 */
#include "vek/rom/AudioChunk.hpp"

#include "vek/audio/AudioData.hpp"

namespace vek::rom {

std::shared_ptr<audio::AudioData> AudioChunk::getAudio() const {
    return decoding([&] {
        tools::ByteReader in(data);
        // The layout is channels u8, rate u24, bits per sample u8 and byte count u24, then the
        // samples, as payload::sound writes it.
        const int channels = in.u8();
        const int rate = static_cast<int>(in.u24());
        const int bps = in.u8();
        const std::size_t length = in.u24();
        return std::make_shared<audio::AudioData>(name, channels, rate, bps, in.bytes(length));
    });
}

}  // namespace vek::rom
