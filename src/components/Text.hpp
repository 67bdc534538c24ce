#pragma once
// A text drawn at the entity's position by DrawTextSystem; "\n" starts a new line.
#include <string>

#include "vek/ecs/Component.hpp"
#include "vek/text/Lines.hpp"

namespace components {

class Text : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Text")

    explicit Text(std::u16string text);

    vek::text::Lines text;
};

}  // namespace components
