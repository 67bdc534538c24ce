#pragma once
// A refusal of the heap while sounds play, run on a platform of the caller's through the game's guard:
// eight sounds that never end, then, with a few bytes left under a limit, more sounds until one is refused.
// After the refusal nothing may take heap: the channels are stopped, and the platform is torn down, under a
// limit of no bytes at all, and the blocks taken meanwhile are counted.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationMain.hpp"
#include "plat/Platform.hpp"
#include "plat/SoundChannel.hpp"

namespace support {

enum class AudioPath {
    Start,      // sounds started one after the other, in the start
    SoundsEnd,  // each short sound's end starts two more, in the frames
};

struct Refusal {
    int code = 0;                    // what the guard returned
    std::vector<std::string> boxes;  // "caption: text"
    std::size_t afterRefusal = 0;    // blocks taken from the refusal to the end of the teardown
};

using PlatformFactory = std::function<std::unique_ptr<plat::Platform>()>;

// Called once the channels are stopped, with one that still plays, under the limit of no bytes.
using AfterRefusal = std::function<void(const plat::SoundChannel& playing)>;

// The blocks so far that a C library under the platform took for itself (SDL's, which no limit refuses):
// they are not counted as the program's.
using ForeignBlocks = std::function<std::size_t()>;

// box: the one the guard shows; null to record the boxes in the result.
Refusal refuseAudio(const PlatformFactory& make, AudioPath path, std::size_t room,
                    const ApplicationMain::MessageBoxFn& box = nullptr, const AfterRefusal& afterRefusal = nullptr,
                    const ForeignBlocks& foreign = nullptr);

}  // namespace support
