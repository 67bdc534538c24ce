/*
 * Interpolates a tile map's scroll from (fromX, fromY) to (toX, toY) by the progress t = time /
 * totalTime, advancing time by dt each update.
 */
#include "systems/TilemapScrollSystem.hpp"

#include <algorithm>

#include "components/TilemapScroll.hpp"

namespace systems {

TilemapScrollSystem::TilemapScrollSystem() : System(vek::ecs::classes<components::TilemapScroll>()) {}

void TilemapScrollSystem::updateEntity(const vek::ecs::EntityPtr& entity, double dt) {
    auto ts = entity->get<components::TilemapScroll>();
    if (!ts) return;
    // The component is removed once time has reached totalTime, yet this pass still applies the
    // final t.
    if (ts->time == ts->totalTime) entity->remove(ts);
    if (ts->tilemap) {
        // This uses t from the previous update, so the first update shows the start position.
        ts->tilemap->scrollX = (ts->toX - ts->fromX) * ts->t + ts->fromX;
        ts->tilemap->scrollY = (ts->toY - ts->fromY) * ts->t + ts->fromY;
    }
    // The clamp makes time land exactly on totalTime, which the equality test above needs.
    ts->time = std::min(ts->totalTime, ts->time + dt);
    ts->t = ts->time / ts->totalTime;
}

}  // namespace systems
