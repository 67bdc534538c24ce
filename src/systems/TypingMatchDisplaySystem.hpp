#pragma once
// Draws each word in a box above its entity, the typed part in the font's own colour.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "vek/ecs/System.hpp"
#include "vek/text/Font.hpp"

namespace vek {
class ColorMap;
}

namespace systems {

class TypingMatchDisplaySystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.TypingMatchDisplaySystem")

    explicit TypingMatchDisplaySystem(std::shared_ptr<vek::text::Font> font);

    void render(vek::display::FrameBuffer& frameBuffer) override;
    // One "?" per character of text.
    static std::u16string mask(const std::u16string& text);

    std::shared_ptr<vek::text::Font> font;  // null draws nothing

private:
    // The "?"s of mask for a text of that many characters.
    void drawMasked(vek::display::FrameBuffer& frameBuffer, std::size_t letters, std::int64_t x, std::int64_t y,
                    const vek::ColorMap* colors) const;
};

}  // namespace systems
