/*
 * Sorts palette indices by luminance once, at construction, and answers ramp, darkest and
 * brightest queries from that order. The constructor seeds byLuminance_ with 0..size-1 and
 * stable-sorts it, so colours of equal luminance keep their index order. format repacks the
 * colours in place and never re-sorts them.
 */
#include "vek/Palette.hpp"

#include <algorithm>
#include <cstdint>

namespace vek {

namespace {
std::vector<int> ramp(const std::vector<int>& order, int count, int offset) {
    std::vector<int> out{0};
    // Widening to 64 bits keeps offset + count from overflowing int before the clamp.
    const std::int64_t size = static_cast<std::int64_t>(order.size());
    const std::int64_t from = std::clamp<std::int64_t>(offset, 0, size);
    // Clamping the start to [0, size] and the end to [from, size] keeps the slice inside the list
    // for any arguments. With an order of 5, count 3 and offset 4 give {0, order[4]}, and a
    // negative count gives just {0}.
    const std::int64_t to = std::clamp<std::int64_t>(static_cast<std::int64_t>(offset) + count, from, size);
    out.insert(out.end(), order.begin() + from, order.begin() + to);
    return out;
}
}  // namespace

// colors_ is declared before byLuminance_, so getIndecies already sees the moved-in colours when
// it runs.
Palette::Palette(std::vector<Color32> colors) : colors_(std::move(colors)), byLuminance_(getIndecies()) {
    std::stable_sort(byLuminance_.begin(), byLuminance_.end(), [this](int a, int b) {
        return colors_[static_cast<unsigned>(a)].luminance() < colors_[static_cast<unsigned>(b)].luminance();
    });
}

std::vector<int> Palette::getIndecies() const {
    std::vector<int> out(colors_.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int>(i);
    return out;
}

int Palette::closest(const Color32& color) const {
    // A strict < in index order gives what a stable sort by distance gives: the lowest index among equals.
    int best = 0;
    double bestDistance = 0;
    for (std::size_t i = 0; i < colors_.size(); ++i) {
        const double d = colors_[i].distance(color);
        // The i == 0 case seeds the best with the first colour, so the starting distance of 0
        // never wins a comparison. An empty palette skips the loop and returns 0.
        if (i == 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

Palette& Palette::format(const ChannelFormat& outFormat) {
    for (auto& c : colors_) c.setOutFormat(outFormat);
    return *this;
}

Palette& Palette::format(std::span<const int> outFormat) {
    for (auto& c : colors_) c.setOutFormat(outFormat);
    return *this;
}

std::vector<int> Palette::rampAsc(int count, int offset) const { return ramp(byLuminance_, count, offset); }

std::vector<int> Palette::rampDesc(int count, int offset) const {
    // Reversing before slicing makes offset count from the brightest. With the order {0,3,1},
    // rampDesc(2) slices {1,3,0} and returns {0,1,3}.
    const std::vector<int> reversed(byLuminance_.rbegin(), byLuminance_.rend());
    return ramp(reversed, count, offset);
}

// With fewer than two colours there is no second-darkest entry, so the result falls back to 0.
int Palette::darkestIndex() const { return byLuminance_.size() < 2 ? 0 : byLuminance_[1]; }

int Palette::brightestIndex() const { return byLuminance_.empty() ? 0 : byLuminance_.back(); }

}  // namespace vek
