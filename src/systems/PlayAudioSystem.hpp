#pragma once
// Plays each PlayAudio's sound once through the scene's mixer and takes the request away.
#include <memory>

#include "vek/audio/AudioMixer.hpp"
#include "vek/ecs/System.hpp"

namespace systems {

class PlayAudioSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.PlayAudioSystem")

    explicit PlayAudioSystem(std::shared_ptr<vek::audio::AudioMixer> mixer);

    void updateEntity(const vek::ecs::EntityPtr& entity, double dt) override;

    std::shared_ptr<vek::audio::AudioMixer> mixer;  // null plays nothing
};

}  // namespace systems
