#pragma once
// Silent sound output timed by a millisecond clock: each channel completes once the clock has run through
// the rest of its sound. The headless driver runs it on the scripted clock, the SDL driver on the real one
// when no audio device opens.
#include <cstdint>
#include <functional>
#include <memory>

#include "plat/AudioOutput.hpp"

namespace plat {

class ClockedAudio : public AudioOutput {
public:
    using Clock = std::function<std::int64_t()>;
    explicit ClockedAudio(Clock clock);
    ~ClockedAudio() override;

    std::shared_ptr<Sound> createSound() override;

private:
    // Shared with the sounds so that one outliving the output finds it gone.
    std::shared_ptr<const Clock> clock_;
};

}  // namespace plat
