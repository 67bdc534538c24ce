#pragma once
// The software mixer behind SdlAudio, free of SDL so it can be tested alone. Output is stereo 16-bit.
// fill runs on the audio thread under the device's lock; add, remove and clear run on the main thread and
// take that lock themselves, through a guard, so that no refusal leaves it held.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat::sdl {

// One playing channel: a sound's own frames (1 or 2 channels at its own rate), read at the ratio of that
// rate to the output's, between neighbouring frames by linear interpolation (mono goes to both sides).
// played and done are written by fill and read by the main thread.
struct Voice {
    // channels: 2 for stereo, otherwise mono; fromRate and toRate positive.
    Voice(std::shared_ptr<const std::vector<std::int16_t>> samples, int channels, double fromRate, int toRate,
          double startMs);

    // Milliseconds into the sound once `played` output frames are mixed.
    double positionMs(std::uint64_t playedFrames) const;
    // The frame position, in the sound's own frames, of an output frame. Multiplied before dividing, so
    // that whole rates land exactly on the sound's end.
    double at(std::uint64_t outputFrame) const { return start + static_cast<double>(outputFrame) * rate / outRate; }

    const std::shared_ptr<const std::vector<std::int16_t>> samples;
    const std::size_t channels;
    const std::size_t frames;
    const double rate;                     // the sound's
    const double outRate;                  // the device's
    const double start;                    // in sound frames
    std::atomic<std::uint64_t> played{0};  // output frames mixed
    std::atomic<bool> done{false};         // the position has passed the last frame
};

// The lock fill runs under (the audio device's): the list of voices changes only while it is held, so the
// audio thread never mixes a list half changed.
class MixLock {
public:
    virtual void lock() noexcept = 0;
    virtual void unlock() noexcept = 0;

protected:
    ~MixLock() = default;
};

class Mixer {
public:
    // maxFrames: the most frames one fill sums at a time (longer requests are done in steps). lock outlives
    // the mixer.
    Mixer(std::size_t maxFrames, MixLock& lock);

    // A longer list, when one is needed, is built before the lock is taken and swapped in under it: the
    // audio thread, which waits for the lock, never waits for an allocation.
    void add(std::shared_ptr<Voice> voice);
    // The voice's memory is released here, after the lock, never in fill.
    void remove(const Voice* voice);
    std::size_t size() const { return voices_.size(); }
    void clear();

    // Sums every voice that is not done into frames stereo frames, saturating at the 16-bit limits.
    void fill(std::int16_t* out, std::size_t frames) noexcept;

private:
    void mix(Voice& voice, std::size_t frames) noexcept;

    MixLock& lock_;
    std::vector<std::shared_ptr<Voice>> voices_;
    std::vector<std::int32_t> sum_;
};

}  // namespace plat::sdl
