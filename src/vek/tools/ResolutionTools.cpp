#include "vek/tools/ResolutionTools.hpp"

#include <cstdint>

namespace vek::tools {

namespace {
// The product wraps at 32 bits rather than overflowing into undefined behaviour.
int times(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::int64_t>(a) * b)); }
}  // namespace

PixelSize ResolutionTools::pixelSize(const Resolution& r) {
    if (r.kind == Resolution::Kind::TILES) return {times(r.tileSize, r.hTiles), times(r.tileSize, r.vTiles)};
    return {r.width, r.height};
}

}  // namespace vek::tools
