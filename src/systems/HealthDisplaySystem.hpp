#pragma once
// Health bars: the empty bar in index 1, the health left over it in index 8.
#include "vek/ecs/System.hpp"

namespace systems {

class HealthDisplaySystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.HealthDisplaySystem")

    HealthDisplaySystem();

    void render(vek::display::FrameBuffer& frameBuffer) override;
};

}  // namespace systems
