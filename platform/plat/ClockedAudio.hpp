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
    void beginFrame(std::uint64_t frame) override;
    void deliverCompletions() override;
    std::size_t playingChannels() const override;

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace plat
