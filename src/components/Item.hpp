#pragma once
// What a loot entity gives. The key (name "key") holds the boss door's lock word as its value.
#include <string>

#include "vek/ecs/Component.hpp"
#include "vek/text/Lines.hpp"

namespace components {

class Item : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Item")

    static constexpr const char* KEY = "key";

    Item(std::string name, std::u16string value);

    std::string name;        // the kind
    vek::text::Lines value;  // shown text
};

}  // namespace components
