#pragma once
// The animation an entity should play; AnimationSystem starts it when it changes.
#include <string>

#include "vek/ecs/Component.hpp"

namespace components {

class Animation : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Animation")

    explicit Animation(std::string current);

    std::string current;
};

}  // namespace components
