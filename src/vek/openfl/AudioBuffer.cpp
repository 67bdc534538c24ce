#include "vek/openfl/AudioBuffer.hpp"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "plat/Platform.hpp"
#include "vek/Error.hpp"
#include "vek/tools/Numbers.hpp"

namespace vek::openfl {

AudioBuffer::AudioBuffer(audio::IAudioStream& stream)
    : numChannel_(stream.numChannels), numSamples_(stream.numSamples), sampleRate_(stream.sampleRate) {
    if (numChannel_ >= 3) throw Error("Only mono and stereo are supported");
    plat::Platform* platform = plat::Platform::current();
    if (!platform) throw Error("No platform is running to play sounds");
    const bool stereo = numChannel_ == 2;
    // The sound holds exactly numSamples frames whatever the stream yields: missing frames are silence,
    // extra ones are dropped, so a short or overlong stream cannot misalign the interleaving.
    const std::size_t frames = static_cast<std::size_t>(std::max(numSamples_, 0));
    const std::size_t perFrame = stereo ? 2 : 1;
    std::vector<std::int16_t> pcm;
    pcm.reserve(frames * perFrame);
    while (stream.hasNext()) {
        const audio::AudioFrame frame = stream.next();
        for (const double value : frame.value) {
            // Truncated toward zero; clamped so an out-of-range value cannot wrap around.
            const int s = std::clamp(tools::truncToInt(32767.0 * value), -32768, 32767);
            pcm.push_back(static_cast<std::int16_t>(s));
        }
    }
    pcm.resize(frames * perFrame, 0);
    sound = platform->createSound();
    try {
        sound->loadPCM(std::move(pcm), static_cast<int>(frames), stereo, static_cast<double>(sampleRate_));
    } catch (const std::logic_error& e) {  // bad PCM, or more than the driver can hold
        throw Error(std::string("Cannot load the sound: ") + e.what());
    }
}

}  // namespace vek::openfl
