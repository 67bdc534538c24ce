#pragma once
// The heads-up display over the room: a heart per life, the map hint, and the lock word of each
// key the player holds with an animated key beside it.
#include <memory>

#include "components/Inventory.hpp"
#include "vek/display/SpriteObject.hpp"
#include "vek/ecs/Entity.hpp"

namespace vek {
class VEK;
}
namespace vek::display {
class FrameBuffer;
}

class UI {
public:
    // The player must carry an Inventory; it is taken once, here.
    UI(vek::VEK& vek, vek::ecs::EntityPtr player);

    vek::VEK* vek;  // not owning: the kernel outlives every scene
    vek::ecs::EntityPtr player;
    std::shared_ptr<components::Inventory> inventory;
    std::shared_ptr<vek::display::SpriteObject> keyAnim;  // null when the ROM has no "items_key"

    void update(double dt);
    // Reads the default font and the player's health anew every frame.
    void render(vek::display::FrameBuffer& frameBuffer);
};
