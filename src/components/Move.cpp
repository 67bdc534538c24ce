/*
 * Records where a move starts and ends. Without a given time, the time is distance over speed: 128
 * px at 64 px/s takes 2 s.
 */
#include "components/Move.hpp"

#include "vek/geom/Vector2.hpp"

namespace components {

Move::Move(const Spatial& spatial, double toX_, double toY_, std::optional<double> time_, double speed)
    : fromX(spatial.x), fromY(spatial.y), toX(toX_), toY(toY_), time(0) {
    if (time_)
        time = *time_;
    else
        time = vek::geom::Vector2::xy(toX - fromX, toY - fromY).length() / speed;
}

}  // namespace components
