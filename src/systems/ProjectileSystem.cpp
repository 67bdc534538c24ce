/*
 * Draws every entity with a Projectile and a Spatial as a filled circle of radius kRadius at its
 * truncated position; there is no per-entity update. The colour alternates between 7 and 8 on
 * successive render calls and is shared by every projectile in one frame.
 */
#include "systems/ProjectileSystem.hpp"

#include "components/Projectile.hpp"
#include "components/Spatial.hpp"
#include "vek/display/Painter.hpp"
#include "vek/tools/Numbers.hpp"

namespace systems {

ProjectileSystem::ProjectileSystem() : System(vek::ecs::classes<components::Projectile, components::Spatial>()) {
    updatable = false;
}

void ProjectileSystem::render(vek::display::FrameBuffer& frameBuffer) {
    // The colour is chosen once before the loop, so all projectiles drawn in this call blink in
    // step.
    const int c = isOddFrame ? 8 : 7;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const auto p = entities[i]->get<components::Spatial>();
        if (!p) continue;
        vek::display::Painter::circle(frameBuffer, vek::tools::truncToInt(p->x), vek::tools::truncToInt(p->y), kRadius,
                                      c, c);
    }
    // Flipped also with no projectile, so the blink keeps its phase.
    isOddFrame = !isOddFrame;
}

}  // namespace systems
