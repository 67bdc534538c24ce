#pragma once
// The software mixer behind SdlAudio, free of SDL so it can be tested alone. Output is stereo 16-bit.
// fill runs on the audio thread; add and remove run on the main thread while the caller holds the device lock.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat::sdl {

// One playing channel: stereo frames at the device rate, read from pos; done once pos reaches frames.
struct Voice {
    std::shared_ptr<const std::vector<std::int16_t>> pcm;
    std::size_t frames = 0;
    std::atomic<std::size_t> pos{0};
    std::atomic<bool> done{false};
};

// Interleaved frames of 1 or 2 channels at fromRate to stereo at toRate, by linear interpolation
// (mono goes to both sides). Throws std::length_error past half an hour of output.
std::vector<std::int16_t> resampleToStereo(const std::vector<std::int16_t>& in, int channels, double fromRate,
                                           int toRate);

class Mixer {
public:
    // maxFrames: the most frames one fill sums at a time (longer requests are done in steps).
    explicit Mixer(std::size_t maxFrames);

    void add(std::shared_ptr<Voice> voice);
    // The voice's memory is released here, never in fill.
    void remove(const Voice* voice);
    std::size_t size() const { return voices_.size(); }
    void clear() { voices_.clear(); }

    // Sums every voice that is not done into frames stereo frames, saturating at the 16-bit limits.
    void fill(std::int16_t* out, std::size_t frames) noexcept;

private:
    std::vector<std::shared_ptr<Voice>> voices_;
    std::vector<std::int32_t> sum_;
};

}  // namespace plat::sdl
