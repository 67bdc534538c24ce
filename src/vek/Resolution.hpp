#pragma once
// The frame-buffer size in the kernel's configuration: TILES(tileSize, hTiles, vTiles) or PIXELS(width, height).

namespace vek {

struct Resolution {
    enum class Kind { TILES = 0, PIXELS = 1 };

    static Resolution TILES(int tileSize, int hTiles, int vTiles);
    static Resolution PIXELS(int width, int height);

    int index() const { return static_cast<int>(kind); }
    bool operator==(const Resolution&) const = default;

    Kind kind = Kind::PIXELS;
    // TILES uses tileSize, hTiles and vTiles; PIXELS uses width and height. The others stay 0.
    int tileSize = 0;
    int hTiles = 0;
    int vTiles = 0;
    int width = 0;
    int height = 0;
};

}  // namespace vek
