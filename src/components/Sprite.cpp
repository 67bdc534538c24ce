/*
 * Turns a ROM sprite into this entity's own sprite object, rejecting a null sprite before anything
 * is made.
 */
#include "components/Sprite.hpp"

#include "vek/Error.hpp"

namespace components {

Sprite::Sprite(const std::shared_ptr<vek::display::Sprite>& romSprite, double anchorX, double anchorY)
    : anchorX(anchorX), anchorY(anchorY) {
    if (!romSprite) throw vek::Error("Sprite component without a sprite");
    sprite = romSprite->createObject();
}

}  // namespace components
