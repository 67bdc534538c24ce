#pragma once
// Keep facing another entity: its Spatial is shared, so the facing follows it as it moves.
#include <memory>

#include "components/Spatial.hpp"
#include "vek/ecs/Component.hpp"

namespace components {

class TurnTo : public vek::ecs::Component {
    VEK_ECS_CLASS("components.TurnTo")

    explicit TurnTo(std::shared_ptr<Spatial> to);

    std::shared_ptr<Spatial> to;
};

}  // namespace components
