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
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "plat/Heap.hpp"
#include "sdl/SdlPlatform.hpp"
#include "support/AudioRefusal.hpp"
#include "support/DummySdl.hpp"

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

// The dummy platform with its audio device open, its SDL blocks counted here.
std::unique_ptr<plat::Platform> dummySdl() {
    auto platform = sdltest::dummySdl();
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

// The open device of the dummy driver; SDL numbers devices from 2.
SDL_AudioDeviceID playingDevice() {
    for (SDL_AudioDeviceID id = 2; id < 32; ++id) {
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
    }
    return 0;
}

// Whether `change` waited while the device's lock was held elsewhere, as the device holds it over each mix.
bool waitsForTheDevice(SDL_AudioDeviceID device, const std::function<void()>& change) {
    std::atomic<bool> locked{false}, released{false};
    std::thread holder([&] {
        SDL_LockAudioDevice(device);
        locked = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        released = true;
        SDL_UnlockAudioDevice(device);
    });
    while (!locked) std::this_thread::yield();
    change();
    const bool waited = released;
    holder.join();
    return waited;
}

// The audio thread never mixes a list of voices half changed: a start, one that needs a longer list, and a
// stop each wait for the device's mix to end.
TEST(SdlAudio, SoundsStartAndStopOnlyBetweenTheDevicesMixes) {
    const auto platform = dummySdl();
    const SDL_AudioDeviceID device = playingDevice();
    ASSERT_NE(device, 0u);
    auto sound = platform->createSound();
    sound->loadPCM(std::vector<std::int16_t>(1000, 100), 1000, false, 1);  // 1,000 s
    std::vector<std::shared_ptr<plat::SoundChannel>> channels;
    const auto start = [&] { channels.push_back(sound->play()); };
    EXPECT_TRUE(waitsForTheDevice(device, start)) << "the first start, which makes the list";
    EXPECT_TRUE(waitsForTheDevice(device, start)) << "a start within the list's room";
    for (int i = 0; i < 6; ++i) start();
    EXPECT_TRUE(waitsForTheDevice(device, start)) << "a start that needs a longer list";
    EXPECT_TRUE(waitsForTheDevice(device, [&] { channels[3]->stop(); })) << "a stop";
}

// A start refused at any step leaves nothing of itself playing: its voice, which holds the sound's
// samples, is gone from the device's mixer with it.
TEST(SdlAudio, ARefusedStartLeavesNoVoiceInTheMixer) {
    constexpr int kFrames = 1 << 20;  // 2 MiB of samples
    const auto platform = dummySdl();
    const auto brief = platform->createSound();
    brief->loadPCM(std::vector<std::int16_t>(1000, 100), 1000, false, 1);
    // Four playing: the next start needs a longer list of channels, and the mixer's has room.
    std::vector<std::shared_ptr<plat::SoundChannel>> channels;
    channels.reserve(8);  // the test's own list takes no heap under the limit
    for (int i = 0; i < 4; ++i) channels.push_back(brief->play());
    int refused = 0;
    for (std::size_t room = 0;; room += 8) {
        SCOPED_TRACE(testing::Message() << "room " << room);
        const std::size_t before = plat::heap::live();
        auto large = platform->createSound();
        large->loadPCM(std::vector<std::int16_t>(kFrames, 100), kFrames, false, 44100);
        try {
            const plat::heap::Limit limit(room);
            channels.push_back(large->play());
        } catch (const plat::heap::OutOfHeap&) {
            ++refused;
            large.reset();
            EXPECT_LT(plat::heap::live(), before + kFrames) << "the refused start's samples are held";
            continue;
        }
        break;
    }
    EXPECT_GT(refused, 0);
}

}  // namespace

#endif
