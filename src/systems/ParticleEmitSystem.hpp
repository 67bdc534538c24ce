#pragma once
// Emits particle entities from each emitter whose time has come; an emitter with a count removes its entity after its
// last emission.
#include "vek/ecs/System.hpp"

namespace systems {

class ParticleEmitSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.ParticleEmitSystem")

    ParticleEmitSystem();

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;
};

}  // namespace systems
