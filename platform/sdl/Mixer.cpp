/*
 * Mixes voices into stereo 16-bit output. Each Voice counts the output frames it has played and
 * derives its read position from that count. fill zeroes a 32-bit sum buffer one chunk at a time,
 * mix adds in each voice that is not done using linear interpolation, and the sums are clamped to
 * 16 bits. add, remove and clear change the voice list only while holding the MixLock.
 */
#include "sdl/Mixer.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace plat::sdl {

Voice::Voice(std::shared_ptr<const std::vector<std::int16_t>> samples_, int channels_, double fromRate, int toRate,
             double startMs)
    : samples(std::move(samples_)),
      channels(channels_ == 2 ? 2 : 1),
      frames(samples->size() / channels),
      rate(fromRate),
      outRate(toRate),
      start(startMs * fromRate / 1000.0) {
    // A voice whose start lies at or past its end, including one with no frames, is done before it
    // plays.
    done = !(at(0) < static_cast<double>(frames));
}

double Voice::positionMs(std::uint64_t playedFrames) const { return at(playedFrames) * 1000.0 / rate; }

// Two 32-bit sums per frame; a maxFrames of 0 is raised to 1 so fill always advances.
Mixer::Mixer(std::size_t maxFrames, MixLock& lock) : lock_(lock), sum_(std::max<std::size_t>(maxFrames, 1) * 2) {}

void Mixer::add(std::shared_ptr<Voice> voice) {
    if (!voice) return;
    if (voices_.size() < voices_.capacity()) {
        const std::lock_guard<MixLock> hold(lock_);
        voices_.push_back(std::move(voice));  // within the capacity: neither allocates nor throws
        return;
    }
    // Read while fill reads it too: only this thread changes the list.
    std::vector<std::shared_ptr<Voice>> grown;
    grown.reserve(std::max<std::size_t>(8, voices_.size() * 2));
    grown.assign(voices_.begin(), voices_.end());
    grown.push_back(std::move(voice));
    // grown, made before the lock was taken, is destroyed after the lock is released and takes the
    // old list with it.
    const std::lock_guard<MixLock> hold(lock_);
    voices_.swap(grown);
}

void Mixer::remove(const Voice* voice) {
    std::shared_ptr<Voice> gone;
    const std::lock_guard<MixLock> hold(lock_);
    const auto it = std::find_if(voices_.begin(), voices_.end(), [&](const auto& v) { return v.get() == voice; });
    if (it == voices_.end()) return;
    gone = std::move(*it);
    voices_.erase(it);
}

void Mixer::clear() {
    std::vector<std::shared_ptr<Voice>> gone;
    const std::lock_guard<MixLock> hold(lock_);
    voices_.swap(gone);
}

void Mixer::mix(Voice& v, std::size_t frames) noexcept {
    // Positions come from the count of output frames, so no rounding builds up over a long sound.
    const std::uint64_t played = v.played.load(std::memory_order_relaxed);
    const double end = static_cast<double>(v.frames);
    const std::int16_t* s = v.samples->data();
    const std::size_t ch = v.channels, last = v.frames - 1;
    std::size_t i = 0;
    // At 22050 Hz into 44100 Hz output, p steps 0, 0.5, 1, 1.5; at 0.5, f is 0.5 and the sample is
    // the midpoint of frames 0 and 1.
    for (double p = v.at(played); i < frames && p < end; p = v.at(played + ++i)) {
        const auto i0 = static_cast<std::size_t>(p);
        // The last frame pairs with itself, so reading never passes the end of the samples.
        const std::size_t i1 = std::min(i0 + 1, last);
        const double f = p - static_cast<double>(i0);
        for (std::size_t c = 0; c < 2; ++c) {
            const std::size_t side = ch == 2 ? c : 0;
            const double a = s[i0 * ch + side], b = s[i1 * ch + side];
            sum_[i * 2 + c] += static_cast<std::int32_t>(std::lround(a + (b - a) * f));
        }
    }
    v.played.store(played + i, std::memory_order_relaxed);
    if (!(v.at(played + i) < end)) v.done.store(true, std::memory_order_release);
}

void Mixer::fill(std::int16_t* out, std::size_t frames) noexcept {
    while (frames > 0) {
        // Requests longer than sum_ can hold are split: with room for 512 frames, 1200 frames are
        // mixed as 512, 512 and 176.
        const std::size_t chunk = std::min(frames, sum_.size() / 2);
        std::fill(sum_.begin(), sum_.begin() + static_cast<std::ptrdiff_t>(chunk * 2), 0);
        for (const auto& v : voices_) {
            if (!v->done.load(std::memory_order_relaxed)) mix(*v, chunk);
        }
        for (std::size_t i = 0; i < chunk * 2; ++i) {
            // Saturates: two voices at 30000 sum to 60000 and give 32767.
            out[i] = static_cast<std::int16_t>(std::clamp(sum_[i], std::int32_t{-32768}, std::int32_t{32767}));
        }
        out += chunk * 2;
        frames -= chunk;
    }
}

}  // namespace plat::sdl
