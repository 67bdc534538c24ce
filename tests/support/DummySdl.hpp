#pragma once
// A window and an audio device on SDL's dummy drivers: no display and no sound card are needed.
#include <stdlib.h>

#include <memory>

#include "sdl/SdlPlatform.hpp"

namespace sdltest {

inline std::unique_ptr<plat::sdl::SdlPlatform> dummySdl() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    plat::WindowAttributes attrs;
    attrs.width = 64;
    attrs.height = 64;
    attrs.frameRate = 250;
    return std::make_unique<plat::sdl::SdlPlatform>(attrs);
}

}  // namespace sdltest
