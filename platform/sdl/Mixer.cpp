#include "sdl/Mixer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace plat::sdl {

namespace {
constexpr std::size_t kMaxOutputFrames = std::size_t{48000} * 60 * 30;  // half an hour at 48 kHz
}

std::vector<std::int16_t> resampleToStereo(const std::vector<std::int16_t>& in, int channels, double fromRate,
                                           int toRate) {
    const std::size_t ch = channels == 2 ? 2 : 1;
    const std::size_t n = in.size() / ch;
    if (n == 0 || !(fromRate > 0) || toRate <= 0) return {};
    const double step = fromRate / toRate;
    const double outCount = std::ceil(static_cast<double>(n) / step);
    if (!(outCount <= static_cast<double>(kMaxOutputFrames))) {
        throw std::length_error("Sound too long to play: " + std::to_string(n) + " frames");
    }
    const auto outFrames = static_cast<std::size_t>(outCount);
    std::vector<std::int16_t> out(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double p = static_cast<double>(i) * step;
        const std::size_t i0 = std::min(static_cast<std::size_t>(p), n - 1);
        const std::size_t i1 = std::min(i0 + 1, n - 1);
        const double f = p - static_cast<double>(i0);
        for (std::size_t c = 0; c < 2; ++c) {
            const std::size_t sc = ch == 2 ? c : 0;
            const double a = in[i0 * ch + sc], b = in[i1 * ch + sc];
            out[i * 2 + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * f));
        }
    }
    return out;
}

Mixer::Mixer(std::size_t maxFrames) : sum_(std::max<std::size_t>(maxFrames, 1) * 2) {}

void Mixer::add(std::shared_ptr<Voice> voice) {
    if (voice) voices_.push_back(std::move(voice));
}

void Mixer::remove(const Voice* voice) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const auto& v) { return v.get() == voice; }),
                  voices_.end());
}

void Mixer::fill(std::int16_t* out, std::size_t frames) noexcept {
    while (frames > 0) {
        const std::size_t chunk = std::min(frames, sum_.size() / 2);
        std::fill(sum_.begin(), sum_.begin() + static_cast<std::ptrdiff_t>(chunk * 2), 0);
        for (const auto& v : voices_) {
            if (v->done.load(std::memory_order_relaxed)) continue;
            const std::size_t pos = v->pos.load(std::memory_order_relaxed);
            const std::size_t n = std::min(chunk, v->frames - std::min(pos, v->frames));
            const std::int16_t* src = v->pcm->data() + pos * 2;
            for (std::size_t i = 0; i < n * 2; ++i) sum_[i] += src[i];
            v->pos.store(pos + n, std::memory_order_relaxed);
            if (pos + n >= v->frames) v->done.store(true, std::memory_order_release);
        }
        for (std::size_t i = 0; i < chunk * 2; ++i) {
            out[i] = static_cast<std::int16_t>(std::clamp(sum_[i], std::int32_t{-32768}, std::int32_t{32767}));
        }
        out += chunk * 2;
        frames -= chunk;
    }
}

}  // namespace plat::sdl
