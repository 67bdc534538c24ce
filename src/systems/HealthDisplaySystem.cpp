/*
 * Draws a bar for each entity with HealthDisplay, Health and Spatial, centred on its x and shifted
 * by shiftH: every row is first drawn in the empty colour, then overdrawn from the left in the
 * full colour for the fraction of health left.
 */
#include "systems/HealthDisplaySystem.hpp"

#include "components/Health.hpp"
#include "components/HealthDisplay.hpp"
#include "components/Spatial.hpp"
#include "vek/display/Painter.hpp"
#include "vek/tools/Numbers.hpp"

namespace systems {

namespace {
constexpr int kEmpty = 1;
constexpr int kFull = 8;
}  // namespace

HealthDisplaySystem::HealthDisplaySystem()
    : System(vek::ecs::classes<components::HealthDisplay, components::Health, components::Spatial>()) {}

void HealthDisplaySystem::render(vek::display::FrameBuffer& frameBuffer) {
    using vek::tools::truncToInt;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const auto& e = entities[i];
        const auto d = e->get<components::HealthDisplay>();
        const auto h = e->get<components::Health>();
        const auto p = e->get<components::Spatial>();
        if (!d || !h || !p) continue;
        const int x0 = truncToInt(p->x - d->width * 0.5);
        const int x1 = truncToInt(d->width * 0.5 + p->x);
        const int y = truncToInt(d->shiftH + p->y);
        // The painter leaves out a line's end point, so the bar covers x0 .. x1 - 1.
        const int filled = truncToInt(h->fraction() * d->width);
        // Rows y .. y + height - 1; a height of 0 or less draws nothing.
        for (int row = y; row < y + d->height; ++row) {
            vek::display::Painter::line(frameBuffer, x0, row, x1, row, kEmpty);
            vek::display::Painter::line(frameBuffer, x0, row, x0 + filled, row, kFull);
        }
    }
}

}  // namespace systems
