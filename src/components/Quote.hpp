#pragma once
// Marks an entity whose word is replaced by the next word of a quote after each full match.
#include "vek/ecs/Component.hpp"

namespace components {

class Quote : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Quote")

    Quote() = default;
};

}  // namespace components
