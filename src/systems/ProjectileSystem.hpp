#pragma once
// Projectiles as filled circles that all blink together between indices 7 and 8, frame by frame.
#include "vek/ecs/System.hpp"

namespace systems {

class ProjectileSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.ProjectileSystem")

    static constexpr int kRadius = 4;  // px

    // Only rendered: updatable is false.
    ProjectileSystem();

    void render(vek::display::FrameBuffer& frameBuffer) override;

    bool isOddFrame = false;
};

}  // namespace systems
