#pragma once
// Damage numbers ("-5") that rise 10 px a second from where the hit landed.
#include <memory>
#include <string>

#include "vek/ecs/System.hpp"
#include "vek/text/Font.hpp"

namespace systems {

class DamageDisplaySystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.DamageDisplaySystem")

    static constexpr double kRiseSpeed = 10;  // px/s

    explicit DamageDisplaySystem(std::shared_ptr<vek::text::Font> font);

    // "-" and the damage; a whole number has no decimal point. Short enough for the string's own buffer,
    // so making it each frame allocates nothing.
    static std::u16string damageText(double damage);

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;
    void render(vek::display::FrameBuffer& frameBuffer) override;

    std::shared_ptr<vek::text::Font> font;  // null draws nothing
};

}  // namespace systems
