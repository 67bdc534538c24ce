#pragma once
// A positioned text that draws itself, and the text-drawing operation every screen uses.
#include <memory>
#include <string>
#include <string_view>

#include "vek/text/Font.hpp"

namespace vek {
class ColorMap;
}
namespace vek::display {
class FrameBuffer;
}

namespace vek::text {

class Text {
public:
    std::shared_ptr<Font> font;
    std::u16string text;                 // "\n" starts a new line
    std::shared_ptr<ColorMap> colorMap;  // may be null
    double x = 0;
    double y = 0;

    Text(std::shared_ptr<Font> font, std::u16string text, double x = 0, double y = 0,
         std::shared_ptr<ColorMap> colorMap = nullptr);

    void render(display::FrameBuffer& fb);  // nothing without a font

    // Glyph by glyph with Tile::drawTile: a stored 0 is transparent and the map applies after that.
    // The pen advances one glyph also for a character the font lacks; "\n" returns it to x one glyph lower.
    static void drawText(display::FrameBuffer& fb, const Font& font, std::u16string_view text, int x, int y,
                         const ColorMap* colorMap = nullptr);
};

}  // namespace vek::text
