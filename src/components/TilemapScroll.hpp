#pragma once
// Drives a tile map's scroll from one point to another over one second.
#include <memory>

#include "vek/ecs/Component.hpp"
#include "vek/tiles/Tilemap.hpp"

namespace components {

class TilemapScroll : public vek::ecs::Component {
    VEK_ECS_CLASS("components.TilemapScroll")

    TilemapScroll(std::shared_ptr<vek::tiles::Tilemap> tilemap, double fromX, double fromY, double toX, double toY);

    std::shared_ptr<vek::tiles::Tilemap> tilemap;
    double fromX;
    double fromY;
    double toX;
    double toY;
    double time = 0;  // seconds elapsed
    double totalTime = 1.0;
    double t = 0;  // time / totalTime
};

}  // namespace components
