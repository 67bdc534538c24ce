/*
 * Advances and draws the sprite object of each entity that has a Sprite and a Spatial. Updates
 * pass dt to the sprite object, and render places it so that its anchor point lands on the
 * entity's position.
 */
#include "systems/SpriteSystem.hpp"

#include "components/Spatial.hpp"
#include "components/Sprite.hpp"

namespace systems {

SpriteSystem::SpriteSystem() : System(vek::ecs::classes<components::Sprite, components::Spatial>()) {}

void SpriteSystem::updateEntity(const vek::ecs::EntityPtr& entity, double dt) {
    auto sprite = entity->get<components::Sprite>();
    // A Sprite without an object is skipped here and in render.
    if (sprite && sprite->sprite) sprite->sprite->update(dt);
}

void SpriteSystem::render(vek::display::FrameBuffer& frameBuffer) {
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const vek::ecs::EntityPtr entity = entities[i];
        auto sprite = entity->get<components::Sprite>();
        auto s = entity->get<components::Spatial>();
        if (!sprite || !sprite->sprite || !s) continue;
        // The anchor is a fraction of the size: anchorX 0.5 on a 16 px wide sprite at x 100 draws
        // from 92, centring it.
        const auto& o = *sprite->sprite;
        // drawSpriteObject floors both coordinates.
        vek::display::SpriteObject::drawSpriteObject(frameBuffer, o, s->x - o.width * sprite->anchorX,
                                                     s->y - o.height * sprite->anchorY);
    }
}

}  // namespace systems
