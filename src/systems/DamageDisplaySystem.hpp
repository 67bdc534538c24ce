#pragma once
// Damage numbers ("-5") that rise 10 px a second from where the hit landed.
#include <memory>
#include <string>
#include <unordered_map>

#include "vek/ecs/System.hpp"
#include "vek/text/Font.hpp"

namespace components {
class DamageDisplay;
}

namespace systems {

class DamageDisplaySystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.DamageDisplaySystem")

    static constexpr double kRiseSpeed = 10;  // px/s

    explicit DamageDisplaySystem(std::shared_ptr<vek::text::Font> font);

    // "-" and the damage; a whole number has no decimal point.
    static std::u16string damageText(double damage);

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;
    void render(vek::display::FrameBuffer& frameBuffer) override;

    std::shared_ptr<vek::text::Font> font;  // null draws nothing

private:
    struct Shown {
        double damage;
        std::u16string text;
    };
    // The text of a number, made once when it first shows.
    const std::u16string& textOf(const components::DamageDisplay& display);
    // Forgets the numbers no longer held.
    void dropGone();

    std::unordered_map<const components::DamageDisplay*, Shown> texts_;
};

}  // namespace systems
