#pragma once
// The palette remapping applied to the entity's text.
#include <memory>

#include "vek/ColorMap.hpp"
#include "vek/ecs/Component.hpp"

namespace components {

class ColorMap : public vek::ecs::Component {
    VEK_ECS_CLASS("components.ColorMap")

    explicit ColorMap(std::shared_ptr<vek::ColorMap> colorMap);

    std::shared_ptr<vek::ColorMap> colorMap;  // null draws in the font's own colours
};

}  // namespace components
