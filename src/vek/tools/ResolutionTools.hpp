#pragma once
// A resolution converted to pixels.
#include "vek/Resolution.hpp"

namespace vek::tools {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

class ResolutionTools {
public:
    ResolutionTools() = delete;
    static PixelSize pixelSize(const Resolution& resolution);
};

}  // namespace vek::tools
