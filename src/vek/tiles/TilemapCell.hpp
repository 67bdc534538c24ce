#pragma once
// What one occupied tile-map cell shows. Cells are shared: a record placed in two maps is one record.
#include <any>
#include <memory>

namespace vek {
class ColorMap;
}

namespace vek::tiles {

struct TilemapCell {
    int index = 0;  // tile number; 0 or less shows nothing
    bool flipX = false;
    bool flipY = false;
    bool rot90cw = false;                // applied after the flips: mirror first, then turn
    std::shared_ptr<ColorMap> colorMap;  // when set, replaces the map's colour map for this cell
    std::any data;                       // the owner's; the tile map never reads it
};

}  // namespace vek::tiles
