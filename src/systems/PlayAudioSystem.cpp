#include "systems/PlayAudioSystem.hpp"

#include "components/PlayAudio.hpp"

namespace systems {

PlayAudioSystem::PlayAudioSystem(std::shared_ptr<vek::audio::AudioMixer> mixer)
    : System(vek::ecs::classes<components::PlayAudio>()), mixer(std::move(mixer)) {}

void PlayAudioSystem::updateEntity(const vek::ecs::EntityPtr& entity, double) {
    auto a = entity->get<components::PlayAudio>();
    if (!a) return;
    // An unknown name is only traced by the mixer; the request goes either way.
    if (mixer) mixer->play(a->name);
    entity->remove(a);
}

}  // namespace systems
