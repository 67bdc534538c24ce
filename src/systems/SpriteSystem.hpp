#pragma once
// Plays each entity's sprite object and draws it at the entity's position, anchored.
#include "vek/ecs/System.hpp"

namespace systems {

class SpriteSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.SpriteSystem")

    SpriteSystem();

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;
    void render(vek::display::FrameBuffer& frameBuffer) override;
};

}  // namespace systems
