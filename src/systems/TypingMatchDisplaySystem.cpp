#include "systems/TypingMatchDisplaySystem.hpp"

#include <cmath>
#include <cstdint>
#include <utility>

#include "GameTexts.hpp"
#include "components/MatchDisplay.hpp"
#include "components/Spatial.hpp"
#include "components/TypingMatch.hpp"
#include "vek/ColorMap.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/display/Painter.hpp"
#include "vek/text/Text.hpp"
#include "vek/tiles/Tile.hpp"
#include "vek/tools/Numbers.hpp"

namespace systems {

namespace {
constexpr int kBorder = 6;
constexpr int kFill = 1;
constexpr int kCharWidth = 8;  // the right-edge limit counts 8 px per letter, whatever the font

// Untyped letters: the font's 8 becomes 6.
const vek::ColorMap& untypedColors() {
    static const vek::ColorMap map{{8, 6}};
    return map;
}
}  // namespace

TypingMatchDisplaySystem::TypingMatchDisplaySystem(std::shared_ptr<vek::text::Font> f)
    : System(vek::ecs::classes<components::TypingMatch, components::MatchDisplay, components::Spatial>()),
      font(std::move(f)) {}

std::u16string TypingMatchDisplaySystem::mask(const std::u16string& text) {
    return std::u16string(text.size(), GameTexts::kMask);
}

void TypingMatchDisplaySystem::drawMasked(vek::display::FrameBuffer& frameBuffer, std::size_t letters, std::int64_t x,
                                          std::int64_t y, const vek::ColorMap* colors) const {
    // What drawing mask(text) shows, without building it; a font without '?' shows nothing.
    const vek::tiles::Tile* q = font->getTile(GameTexts::kMask);
    if (!q) return;
    vek::text::Text::drawRepeated(frameBuffer, *q, letters, font->tileset->tileSize, x, y, colors);
}

void TypingMatchDisplaySystem::render(vek::display::FrameBuffer& frameBuffer) {
    if (!font) return;
    const int s = font->tileset->tileSize;
    const double w = frameBuffer.width();
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const auto& e = entities[i];
        const auto m = e->get<components::TypingMatch>();
        const auto d = e->get<components::MatchDisplay>();
        const auto p = e->get<components::Spatial>();
        if (!m || !d || !p) continue;
        const double n = static_cast<double>(m->text().size());
        double x = p->x - n * 0.5 * s;
        if (x < 0) x = 0;
        // Checked after the left limit, so a word too long for the screen sticks out on the left.
        if (x > w - n * kCharWidth - 3) x = w - n * kCharWidth - 3;
        double y = p->y - d->shiftY;
        if (y < 0) y = 0;
        // x lies between W - 8n - 3 and W (or is NaN, which counts as 0): in 64 bits it needs no clamp, so
        // the box and its letters keep their places however long the word.
        const std::int64_t bx = std::isnan(x) ? 0 : static_cast<std::int64_t>(x);
        const int by = vek::tools::truncToInt(y);
        const std::int64_t letters = static_cast<std::int64_t>(m->text().size());
        vek::display::Painter::rect(frameBuffer, bx, by, std::int64_t{s} * letters + 2, std::int64_t{s} + 2, kBorder,
                                    kFill);
        if (m->locked) {
            drawMasked(frameBuffer, m->text().size(), bx + 2, by, &untypedColors());
            drawMasked(frameBuffer, m->matched.size(), bx + 2, by, nullptr);
        } else {
            vek::text::Text::drawText(frameBuffer, *font, m->text(), bx + 2, by, &untypedColors());
            vek::text::Text::drawText(frameBuffer, *font, m->matched, bx + 2, by);
        }
    }
}

}  // namespace systems
