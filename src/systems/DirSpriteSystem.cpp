/*
 * Animates and draws direction sprites: each update advances every side object of an entity's
 * DirSprite, and each render looks up the object for the entity's current Direction and draws it
 * anchored at the entity's Spatial. Entities need a Direction, a DirSprite and a Spatial.
 */
#include "systems/DirSpriteSystem.hpp"

#include "components/DirSprite.hpp"
#include "components/Direction.hpp"
#include "components/Spatial.hpp"
#include "vek/tools/Numbers.hpp"

namespace systems {

using vek::tools::floorToInt;

DirSpriteSystem::DirSpriteSystem()
    : System(vek::ecs::classes<components::Direction, components::DirSprite, components::Spatial>()) {}

void DirSpriteSystem::updateEntity(const vek::ecs::EntityPtr& entity, double dt) {
    auto ds = entity->get<components::DirSprite>();
    if (!ds) return;
    // The hidden sides too, so a turn continues the animation.
    for (const auto& [dir, object] : ds->sprites)
        if (object) object->update(dt);
}

void DirSpriteSystem::render(vek::display::FrameBuffer& frameBuffer) {
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const vek::ecs::EntityPtr entity = entities[i];
        auto d = entity->get<components::Direction>();
        auto ds = entity->get<components::DirSprite>();
        auto s = entity->get<components::Spatial>();
        if (!d || !ds || !s) continue;
        auto it = ds->sprites.find(d->value);
        if (it == ds->sprites.end() || !it->second) continue;  // no object for that side: nothing shown
        const auto& o = *it->second;
        // The anchors are fractions of the object's size: width 16 with px 0.5 draws from s->x -
        // 8, floored, so fractions round down, negatives too.
        vek::display::SpriteObject::drawSpriteObject(frameBuffer, o, floorToInt(s->x - o.width * ds->px),
                                                     floorToInt(s->y - o.height * ds->py));
    }
}

}  // namespace systems
