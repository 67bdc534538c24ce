#pragma once
// The indexed palette from the ROM, with its indices sorted by luminance.
#include <cstddef>
#include <span>
#include <vector>

#include "vek/Color32.hpp"

namespace vek {

class Palette {
public:
    explicit Palette(std::vector<Color32> colors);

    // nullptr outside 0 .. size-1.
    const Color32* get(int index) const {
        return static_cast<std::size_t>(static_cast<unsigned>(index)) < colors_.size()
                   ? &colors_[static_cast<unsigned>(index)]
                   : nullptr;
    }
    std::vector<int> getIndecies() const;
    // Index of the nearest colour; the lowest index wins a tie. 0 for an empty palette.
    int closest(const Color32& color) const;
    // Repacks every colour; the luminance order does not change.
    Palette& format(const ChannelFormat& outFormat);
    Palette& format(std::span<const int> outFormat);

    // Index 0 first, then byLuminance[offset, offset + count), cut at the ends of the list.
    std::vector<int> rampAsc(int count, int offset = 0) const;
    // The same slice of the order brightest first.
    std::vector<int> rampDesc(int count, int offset = 0) const;

    // The second darkest: the darkest is usually index 0, the transparent one.
    int darkestIndex() const;
    int brightestIndex() const;
    const std::vector<int>& byLuminance() const { return byLuminance_; }
    int size() const { return static_cast<int>(colors_.size()); }
    const std::vector<Color32>& colors() const { return colors_; }

private:
    std::vector<Color32> colors_;
    std::vector<int> byLuminance_;
};

}  // namespace vek
