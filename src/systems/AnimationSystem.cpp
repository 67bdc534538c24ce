#include "systems/AnimationSystem.hpp"

#include "components/Animation.hpp"
#include "components/DirSprite.hpp"
#include "components/Sprite.hpp"

namespace systems {

AnimationSystem::AnimationSystem() : System(vek::ecs::classes<components::Animation>()) {}

void AnimationSystem::updateEntity(const vek::ecs::EntityPtr& entity, double) {
    auto anim = entity->get<components::Animation>();
    if (!anim) return;
    // The sprites copy the name only when it changes.
    const std::string& name = anim->current;
    if (auto sprite = entity->get<components::Sprite>(); sprite && sprite->sprite) {
        // A name the sprite lacks never becomes current, so it is asked for again next time.
        if (sprite->sprite->currentAnimaionName() != name) {
            sprite->sprite->setAnimation(name);
            sprite->sprite->playing = true;
        }
    }
    if (auto dirSprite = entity->get<components::DirSprite>(); dirSprite && dirSprite->animation != name)
        dirSprite->play(name);
}

}  // namespace systems
