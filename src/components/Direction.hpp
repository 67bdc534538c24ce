#pragma once
// The side an entity faces; turned by TurnToSystem and by the room, drawn by DirSpriteSystem.
#include "Dir.hpp"
#include "vek/ecs/Component.hpp"

namespace components {

class Direction : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Direction")

    explicit Direction(Dir value);

    Dir value;
};

}  // namespace components
