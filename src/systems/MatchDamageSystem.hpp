#pragma once
// A fully matched word hurts its entity by the word's length, shows the number, plays "hit", and
// kills the entity (word gone, Death added) when its health is used up.
#include "vek/ecs/System.hpp"

namespace systems {

class MatchDamageSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.MatchDamageSystem")

    MatchDamageSystem();

    // Over the entities held when the pass starts: a kill takes the victim's word and so its place
    // in the list, and the next entity, which may carry the same word, must still be hit.
    void update(double dt) override;
    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;
};

}  // namespace systems
