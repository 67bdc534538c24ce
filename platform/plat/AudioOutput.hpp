#pragma once
// What a driver plays sounds through. The platform calls beginFrame at the start of each frame and
// deliverCompletions later in it, both on the main thread.
#include <cstdint>
#include <memory>

#include "plat/Sound.hpp"

namespace plat {

class AudioOutput {
public:
    virtual ~AudioOutput();
    virtual std::shared_ptr<Sound> createSound() = 0;
    virtual void beginFrame(std::uint64_t frame) = 0;
    // Fires soundComplete for channels that ended and were started before the current frame.
    virtual void deliverCompletions() = 0;
    virtual std::size_t playingChannels() const = 0;
};

}  // namespace plat
