#pragma once
// One sprite object per side; the one for the entity's Direction is drawn. All of them play the
// same animation so that turning continues it rather than restarting it.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Dir.hpp"
#include "vek/display/SpriteObject.hpp"
#include "vek/ecs/Component.hpp"

namespace components {

class DirSprite : public vek::ecs::Component {
    VEK_ECS_CLASS("components.DirSprite")

    using Sprites = std::map<Dir, std::shared_ptr<vek::display::SpriteObject>>;

    explicit DirSprite(Sprites sprites, double px = 0.5, double py = 0.5);

    // setAnimation(name) (no forced restart) and playing on every side, LEFT, RIGHT, UP, DOWN.
    void play(const std::string& name);

    Sprites sprites;  // separate objects, one per side
    double px;        // anchor fractions
    double py;
    std::optional<std::string> animation;  // last name given to play
};

}  // namespace components
