#include "vek/text/Text.hpp"

#include "vek/ColorMap.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/tools/Numbers.hpp"

namespace vek::text {

Text::Text(std::shared_ptr<Font> font, std::u16string text, double x, double y, std::shared_ptr<ColorMap> colorMap)
    : font(std::move(font)), text(std::move(text)), colorMap(std::move(colorMap)), x(x), y(y) {}

void Text::render(display::FrameBuffer& fb) {
    const std::shared_ptr<Font> f = font;
    if (!f) return;
    drawText(fb, *f, text, tools::floorToInt(x), tools::floorToInt(y), colorMap.get());
}

void Text::drawText(display::FrameBuffer& fb, const Font& font, std::u16string_view text, int x, int y,
                    const ColorMap* colorMap) {
    const int s = font.tileset->tileSize;
    int px = x, py = y;
    for (const char16_t unit : text) {
        if (unit == u'\n') {
            px = x;
            py += s;
            continue;
        }
        if (const tiles::Tile* tile = font.getTile(unit)) tiles::Tile::drawTile(fb, *tile, px, py, colorMap);
        px += s;
    }
}

}  // namespace vek::text
