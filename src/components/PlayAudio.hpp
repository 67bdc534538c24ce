#pragma once
// A request to play one ROM sound once; taken away as soon as it has been played.
#include <string>

#include "vek/ecs/Component.hpp"

namespace components {

class PlayAudio : public vek::ecs::Component {
    VEK_ECS_CLASS("components.PlayAudio")

    explicit PlayAudio(std::string name);

    std::string name;  // ROM name of the sound
};

}  // namespace components
