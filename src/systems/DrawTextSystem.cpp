/*
 * Draws each entity's Text lines in the system's font at its Spatial, floored to whole pixels; a
 * ColorMap component, when present, is handed to drawText, otherwise no map is.
 */
#include "systems/DrawTextSystem.hpp"

#include "components/ColorMap.hpp"
#include "components/Spatial.hpp"
#include "components/Text.hpp"
#include "vek/text/Text.hpp"
#include "vek/tools/Numbers.hpp"

namespace systems {

using vek::tools::floorToInt;

DrawTextSystem::DrawTextSystem(std::shared_ptr<vek::text::Font> font)
    : System(vek::ecs::classes<components::Spatial, components::Text>()), font(std::move(font)) {}

void DrawTextSystem::render(vek::display::FrameBuffer& frameBuffer) {
    if (!font) return;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const vek::ecs::EntityPtr entity = entities[i];
        auto s = entity->get<components::Spatial>();
        auto text = entity->get<components::Text>();
        if (!s || !text) continue;
        auto cm = entity->get<components::ColorMap>();
        // Floored, not truncated: x = -0.5 draws at -1, not 0.
        vek::text::Text::drawText(frameBuffer, *font, text->text, floorToInt(s->x), floorToInt(s->y),
                                  cm ? cm->colorMap.get() : nullptr);
    }
}

}  // namespace systems
