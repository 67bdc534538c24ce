#pragma once
// Flies particles and eases their size and speed over their Ttl; draws each as a filled disc.
#include "vek/ecs/System.hpp"

namespace systems {

class ParticleSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.ParticleSystem")

    ParticleSystem();

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;
    void render(vek::display::FrameBuffer& frameBuffer) override;
};

}  // namespace systems
