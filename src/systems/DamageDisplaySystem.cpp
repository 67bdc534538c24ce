/*
 * Shows damage numbers for entities with a DamageDisplay and a Spatial: each update lifts the
 * Spatial by kRiseSpeed times dt, and each render rebuilds the "-N" text from the stored damage
 * and draws it centred on that point through one fixed colour map. Nothing here removes these
 * entities.
 */
#include "systems/DamageDisplaySystem.hpp"

#include <utility>

#include "GameTexts.hpp"
#include "components/DamageDisplay.hpp"
#include "components/Spatial.hpp"
#include "vek/ColorMap.hpp"
#include "vek/text/Text.hpp"
#include "vek/tools/NumberText.hpp"
#include "vek/tools/Numbers.hpp"

namespace systems {

namespace {
constexpr int kCharWidth = 8;  // centring counts 8 px per character, whatever the font

const vek::ColorMap& numberColors() {
    // Built once on first use and shared by every draw.
    static const vek::ColorMap map{{8, 5}};
    return map;
}
}  // namespace

DamageDisplaySystem::DamageDisplaySystem(std::shared_ptr<vek::text::Font> f)
    : System(vek::ecs::classes<components::DamageDisplay, components::Spatial>()), font(std::move(f)) {}

std::u16string DamageDisplaySystem::damageText(double damage) {
    const std::string digits = vek::tools::numberText(damage);  // ASCII: one UTF-16 unit per char
    // The game's minus glyph first, then each ASCII digit byte widened to one UTF-16 unit.
    std::u16string text(1, GameTexts::kMinus);
    text.append(digits.begin(), digits.end());
    return text;
}

void DamageDisplaySystem::updateEntity(const vek::ecs::EntityPtr& entity, double dt) {
    // Scaled by dt: after half a second at 10 px/s the number stands 5 px higher, since y grows
    // downward.
    if (const auto p = entity->get<components::Spatial>()) p->y -= kRiseSpeed * dt;
}

void DamageDisplaySystem::render(vek::display::FrameBuffer& frameBuffer) {
    if (!font) return;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const auto& e = entities[i];
        const auto d = e->get<components::DamageDisplay>();
        const auto p = e->get<components::Spatial>();
        if (!d || !p) continue;
        const std::u16string text = damageText(d->damage);
        // Centring counts characters: damage 12 gives "-12", 3 characters, 24 px, so x = p->x -
        // 12, then truncated.
        const int x = vek::tools::truncToInt(p->x - static_cast<double>(text.size() * kCharWidth) * 0.5);
        const int y = vek::tools::truncToInt(p->y);
        vek::text::Text::drawText(frameBuffer, *font, vek::text::Lines(text), x, y, &numberColors());
    }
}

}  // namespace systems
