#include "vek/openfl/AudioBuffer.hpp"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "plat/Platform.hpp"
#include "vek/Error.hpp"
#include "vek/audio/AudioDataStream.hpp"
#include "vek/tools/Numbers.hpp"

namespace vek::openfl {

AudioBuffer::AudioBuffer(audio::IAudioStream& stream)
    : numChannel_(stream.numChannels), numSamples_(stream.numSamples), sampleRate_(stream.sampleRate) {
    check(numChannel_, sampleRate_);
    plat::Platform* platform = plat::Platform::current();
    if (!platform) throw Error("No platform is running to play sounds");
    const bool stereo = numChannel_ == 2;
    // The sound holds exactly numSamples frames whatever the stream yields: missing frames are silence,
    // extra ones are dropped, so a short or overlong stream cannot misalign the interleaving.
    const std::size_t frames = static_cast<std::size_t>(std::max(numSamples_, 0));
    const std::size_t perFrame = stereo ? 2 : 1;
    std::vector<std::int16_t> pcm;
    pcm.reserve(frames * perFrame);
    // Truncated toward zero; clamped so an out-of-range value cannot wrap around.
    auto add = [&pcm](double value) {
        pcm.push_back(static_cast<std::int16_t>(std::clamp(tools::truncToInt(32767.0 * value), -32768, 32767)));
    };
    auto* samples = dynamic_cast<audio::AudioDataStream*>(&stream);
    if (samples && numChannel_ > 0) {
        // ROM sounds: in blocks of frames, with no container per frame; a short sound's block is its size.
        const int blockFrames = static_cast<int>(std::min<std::size_t>(frames, 1024));
        std::vector<double> block(static_cast<std::size_t>(blockFrames) * static_cast<std::size_t>(numChannel_));
        while (const int n = samples->nextFrames(block.data(), blockFrames))
            for (std::size_t i = 0; i < static_cast<std::size_t>(n) * static_cast<std::size_t>(numChannel_); ++i)
                add(block[i]);
    } else {
        while (stream.hasNext())
            for (const double value : stream.next().value) add(value);
    }
    pcm.resize(frames * perFrame, 0);
    sound = platform->createSound();
    try {
        sound->loadPCM(std::move(pcm), static_cast<int>(frames), stereo, static_cast<double>(sampleRate_));
    } catch (const std::logic_error& e) {  // bad PCM, or more than the driver can hold
        throw Error(std::string("Cannot load the sound: ") + e.what());
    }
}

void AudioBuffer::check(int numChannels, int sampleRate) {
    if (numChannels >= 3) throw Error("Only mono and stereo are supported");
    try {
        plat::Sound::checkRate(static_cast<double>(sampleRate));
    } catch (const std::logic_error& e) {
        throw Error(std::string("Cannot load the sound: ") + e.what());
    }
}

}  // namespace vek::openfl
