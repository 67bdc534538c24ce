#pragma once
// Draws each entity's Text at its position in one font, through its ColorMap when it has one.
#include <memory>

#include "vek/ecs/System.hpp"
#include "vek/text/Font.hpp"

namespace systems {

class DrawTextSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.DrawTextSystem")

    explicit DrawTextSystem(std::shared_ptr<vek::text::Font> font);

    void render(vek::display::FrameBuffer& frameBuffer) override;

    std::shared_ptr<vek::text::Font> font;  // null draws nothing
};

}  // namespace systems
