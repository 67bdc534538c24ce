// A refusal of the heap while sounds play through SDL's audio device (its dummy driver, so no sound card
// is needed): wherever the room runs out in starting a sound or in a sound's end, the run ends in the
// guard's box and the program exits with 255. No lock on the device may be held past the refusal, or the
// teardown waits for the audio thread for ever: a watchdog ends a run that hangs.
#include <gtest/gtest.h>

#ifndef PLAT_NO_SDL

#include <signal.h>
#include <unistd.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "sdl/SdlPlatform.hpp"
#include "support/AudioRefusal.hpp"

namespace {

using support::AudioPath;

// SDL's own blocks, taken as the platform takes them, behind a count: they are not the program's.
struct SdlMemory {
    SDL_malloc_func malloc = nullptr;
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
};
SdlMemory platforms;
std::atomic<std::size_t> sdlBlocks{0};
void* sdlMalloc(std::size_t n) {
    ++sdlBlocks;
    return platforms.malloc(n);
}
void* sdlCalloc(std::size_t count, std::size_t n) {
    ++sdlBlocks;
    return platforms.calloc(count, n);
}
void* sdlRealloc(void* block, std::size_t n) {
    void* moved = platforms.realloc(block, n);
    if (moved && moved != block) ++sdlBlocks;
    return moved;
}
void sdlFree(void* block) { platforms.free(block); }
std::size_t sdlBlocksSoFar() { return sdlBlocks.load(); }

// A window and an audio device that need no display and no sound card.
std::unique_ptr<plat::Platform> dummySdl() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    plat::WindowAttributes attrs;
    attrs.width = 64;
    attrs.height = 64;
    attrs.frameRate = 250;
    auto platform = std::make_unique<plat::sdl::SdlPlatform>(attrs);
    if (!platform->hasAudioDevice()) throw std::runtime_error("The dummy audio device did not open");
    // The same allocator behind a count: a block is freed by whichever of them.
    if (!platforms.malloc)
        SDL_GetMemoryFunctions(&platforms.malloc, &platforms.calloc, &platforms.realloc, &platforms.free);
    SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, sdlFree);
    return platform;
}

// Waits for the device to mix once more. A lock left held stops its thread there, and then the teardown,
// which waits for that thread, for good: whether a run hangs does not depend on where the thread was.
void awaitTheDevice(const plat::SoundChannel& playing) {
    const double at = playing.position();
    for (int i = 0; i < 200 && playing.position() == at; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Ends the test program when a run hangs, rather than leave it to wait for ever.
class Watchdog {
public:
    explicit Watchdog(unsigned seconds) {
        ::signal(SIGALRM, [](int) {
            static const char text[] = "A run with sounds playing hung after a refusal\n";
            (void)!::write(2, text, sizeof text - 1);
            ::_exit(1);
        });
        ::alarm(seconds);
    }
    ~Watchdog() { ::alarm(0); }
};

struct Sweep {
    AudioPath path;
    const char* name;
    std::size_t step;  // the sound's end takes real time: fewer rooms
};

TEST(SdlAudioRefusal, EveryRoomOnTheDeviceEndsInTheBox) {
    for (const Sweep s : {Sweep{AudioPath::Start, "start", 16}, Sweep{AudioPath::SoundsEnd, "sound's end", 64}}) {
        for (std::size_t room = 0; room <= 1536; room += s.step) {
            SCOPED_TRACE(testing::Message() << s.name << ", room " << room);
            const Watchdog watchdog(20);  // a run takes some 50 ms
            const support::Refusal r =
                support::refuseAudio(dummySdl, s.path, room, nullptr, awaitTheDevice, sdlBlocksSoFar);
            EXPECT_EQ(r.code, -1);
            EXPECT_EQ(r.boxes, std::vector<std::string>{"Error: Out of memory"});
            EXPECT_EQ(r.afterRefusal, 0u) << "stopping and the teardown took heap";
        }
    }
}

// The program as a user runs it: the box (on standard error too) and the exit code, over fewer rooms, as
// each is a program of its own.
TEST(SdlAudioRefusalDeathTest, TheProgramExitsWith255) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Sweep s : {Sweep{AudioPath::Start, "start", 32}, Sweep{AudioPath::SoundsEnd, "sound's end", 128}}) {
        for (std::size_t room = 0; room <= 1024; room += s.step) {
            SCOPED_TRACE(testing::Message() << s.name << ", room " << room);
            EXPECT_EXIT(
                {
                    const Watchdog watchdog(20);
                    ::unsetenv("DISPLAY");  // the box returns at once
                    ::unsetenv("WAYLAND_DISPLAY");
                    std::exit(
                        support::refuseAudio(dummySdl, s.path, room, plat::sdl::showMessageBox, awaitTheDevice).code);
                },
                testing::ExitedWithCode(255), "Error: Out of memory\n");
        }
    }
}

}  // namespace

#endif
