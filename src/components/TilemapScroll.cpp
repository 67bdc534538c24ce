/*
 * Stores the scroll's map and end points; elapsed time and progress start at zero over one second.
 */
#include "components/TilemapScroll.hpp"

namespace components {

TilemapScroll::TilemapScroll(std::shared_ptr<vek::tiles::Tilemap> tilemap, double fromX, double fromY, double toX,
                             double toY)
    : tilemap(std::move(tilemap)), fromX(fromX), fromY(fromY), toX(toX), toY(toY) {}

}  // namespace components
