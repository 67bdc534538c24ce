#pragma once
// One animated sprite object per entity, drawn at the entity's position with an anchor.
#include <memory>

#include "vek/display/Sprite.hpp"
#include "vek/display/SpriteObject.hpp"
#include "vek/ecs/Component.hpp"

namespace components {

class Sprite : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Sprite")

    // A new object of the ROM sprite. Throws vek::Error for a null sprite.
    explicit Sprite(const std::shared_ptr<vek::display::Sprite>& sprite, double anchorX = 0, double anchorY = 0);

    // Its own x and y are not used for drawing here.
    std::shared_ptr<vek::display::SpriteObject> sprite;
    double anchorX;  // fraction of the width placed on the position
    double anchorY;
};

}  // namespace components
