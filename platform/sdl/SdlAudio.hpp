#pragma once
// Sound through SDL's audio device with a mixer of our own: every playing channel is a voice summed in the
// audio callback, with the sum saturated to 16 bits. Sounds keep their own samples and rate; the mixer steps
// through them at the ratio to the device rate as they play. The callback only advances voices and flags
// the ended ones; completions are fired on the main thread.
#include <memory>
#include <string>

#include "plat/AudioOutput.hpp"

namespace plat::sdl {

class SdlAudio : public AudioOutput {
public:
    // Opens the default output device, or returns nullptr and the reason when none opens.
    static std::unique_ptr<SdlAudio> open(std::string& why);
    ~SdlAudio() override;

    std::shared_ptr<Sound> createSound() override;

    int deviceRate() const;

    struct Core;

private:
    explicit SdlAudio(std::shared_ptr<Core> core);
    std::shared_ptr<Core> core_;
};

}  // namespace plat::sdl
