#pragma once
// The entity a gun aims at.
#include "vek/ecs/Component.hpp"
#include "vek/ecs/Entity.hpp"

namespace components {

class Target : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Target")

    explicit Target(vek::ecs::EntityPtr entity);

    vek::ecs::EntityPtr entity;
};

}  // namespace components
