#pragma once
// Plays all four side objects of each direction sprite and draws the one the entity faces.
#include "vek/ecs/System.hpp"

namespace systems {

class DirSpriteSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.DirSpriteSystem")

    DirSpriteSystem();

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;
    void render(vek::display::FrameBuffer& frameBuffer) override;
};

}  // namespace systems
