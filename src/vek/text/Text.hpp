#pragma once
// A positioned text that draws itself, and the text-drawing operation every screen uses.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "vek/text/Font.hpp"
#include "vek/text/Lines.hpp"

namespace vek {
class ColorMap;
}
namespace vek::display {
class FrameBuffer;
}
namespace vek::tiles {
class Tile;
}

namespace vek::text {

class Text {
public:
    std::shared_ptr<Font> font;
    Lines text;                          // "\n" starts a new line
    std::shared_ptr<ColorMap> colorMap;  // may be null
    double x = 0;
    double y = 0;

    Text(std::shared_ptr<Font> font, std::u16string text, double x = 0, double y = 0,
         std::shared_ptr<ColorMap> colorMap = nullptr);

    void render(display::FrameBuffer& fb);  // nothing without a font

    // Glyph by glyph with Tile::drawTile: a stored 0 is transparent and the map applies after that.
    // The pen advances one glyph also for a character the font lacks; "\n" returns it to x one glyph lower.
    // The pen is 64-bit and a glyph whose pen is not an int is not drawn. Only glyphs that can land on the
    // buffer are looked up and drawn, in the text's order: the lines that can land are found by their
    // breaks, the glyphs of each by arithmetic, so nothing else of the text is read.
    static void drawText(display::FrameBuffer& fb, const Font& font, const Lines& text, std::int64_t x, std::int64_t y,
                         const ColorMap* colorMap = nullptr);
    // What drawText shows for count copies of one glyph that advance the pen by step: the same tiles in
    // the same order, only those that can land.
    static void drawRepeated(display::FrameBuffer& fb, const tiles::Tile& tile, std::size_t count, int step,
                             std::int64_t x, std::int64_t y, const ColorMap* colorMap = nullptr);
};

}  // namespace vek::text
