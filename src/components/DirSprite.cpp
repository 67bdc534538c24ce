#include "components/DirSprite.hpp"

namespace components {

DirSprite::DirSprite(Sprites sprites, double px, double py) : sprites(std::move(sprites)), px(px), py(py) {}

void DirSprite::play(const std::string& name) {
    // std::map over Dir visits LEFT, RIGHT, UP, DOWN.
    for (const auto& [dir, object] : sprites) {
        if (!object) continue;
        object->setAnimation(name);
        object->playing = true;
    }
    animation = name;
}

}  // namespace components
