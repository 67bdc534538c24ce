#pragma once
// The platform on SDL2: one window made from the attributes, the stage's bitmaps drawn each frame through
// streaming textures with nearest scaling, frames paced at the attributes' frame rate, keys translated to
// the kit's codes, text from SDL's text input, the primary mouse button, and sound through SdlAudio (or
// silent but timed, with one trace line, when no audio device opens).
#include <cstdint>
#include <memory>
#include <string>

#include "plat/Platform.hpp"

namespace plat::sdl {

class SdlPlatform : public Platform {
public:
    // Throws std::runtime_error with SDL's reason when no window or renderer can be made.
    explicit SdlPlatform(WindowAttributes attrs);
    ~SdlPlatform() override;

    std::int64_t getTimer() const override;
    // Printed on standard error too: with no display the box cannot show, and under X it blocks until dismissed.
    void showMessageBox(const std::string& caption, const std::string& text) override;
    // Throws a std::exception, naming what failed, when SDL cannot draw a frame (a texture or the window's
    // surface not made), and "SDL ran out of memory" once the system has refused SDL a block: the run ends
    // rather than go on with an event lost or a frame not drawn. SDL's blocks are counted but never refused
    // for a limit: the program's own next block past it is.
    int run(const StartFn& start) override;

    bool hasAudioDevice() const;

    struct Impl;

private:
    void pumpEvents();
    void present();
    std::unique_ptr<Impl> impl_;
};

std::unique_ptr<Platform> createPlatform(WindowAttributes attrs = {});

// The same box with no platform at all (say, when createPlatform itself failed): standard error, then SDL's box.
void showMessageBox(const std::string& caption, const std::string& text);

}  // namespace plat::sdl
