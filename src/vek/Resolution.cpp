/*
 * Each factory sets the kind and that kind's own fields, leaving the other fields at 0 so the
 * defaulted == compares exactly.
 */
#include "vek/Resolution.hpp"

namespace vek {

Resolution Resolution::TILES(int tileSize, int hTiles, int vTiles) {
    Resolution r;
    r.kind = Kind::TILES;
    r.tileSize = tileSize;
    r.hTiles = hTiles;
    r.vTiles = vTiles;
    return r;
}

Resolution Resolution::PIXELS(int width, int height) {
    Resolution r;
    r.kind = Kind::PIXELS;
    r.width = width;
    r.height = height;
    return r;
}

}  // namespace vek
