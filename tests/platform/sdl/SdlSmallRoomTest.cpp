// SDL's window and events under a small room (its dummy drivers: no display, no sound card). SDL drops an
// event, or leaves a frame undrawn, for a block it cannot get and tells no one: a burst of key presses
// arrives whole, a window made large draws, a new bitmap draws, or else the run ends in the box.
#include <gtest/gtest.h>

#ifndef PLAT_NO_SDL

#include <SDL.h>
#include <stdlib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ApplicationMain.hpp"
#include "plat/Bitmap.hpp"
#include "plat/BitmapData.hpp"
#include "plat/Heap.hpp"
#include "sdl/SdlPlatform.hpp"
#include "support/DummySdl.hpp"

namespace {

using sdltest::dummySdl;

// The platform's one window; SDL numbers windows from 1.
SDL_Window* theWindow() {
    for (Uint32 id = 1; id < 64; ++id) {
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    }
    return nullptr;
}

struct Outcome {
    int code = 0;
    std::vector<std::string> boxes;  // "caption: text"
};

// Runs the platform under the game's guard, as the program does, with `room` left once it has started;
// `frames` frames at most.
Outcome guardedRun(plat::Platform& platform, std::size_t room, std::uint64_t frames,
                   const std::function<void()>& start) {
    Outcome r;
    platform.stage().enterFrame.add([&platform, frames] {
        if (platform.frameCount() >= frames) platform.exit(0);
    });
    r.code = ApplicationMain::guard(
        [&] {
            // Gone with the run, as the game's is, before the box's words are made.
            std::optional<plat::heap::Limit> limit;
            return platform.run([&](plat::Stage&) {
                limit.emplace(room);
                start();
            });
        },
        [&r](const std::string& caption, const std::string& text) { r.boxes.push_back(caption + ": " + text); });
    return r;
}

// The system refusing SDL its large blocks while one lives: the platform's own functions, but null for a
// block of 1 MiB or more.
class LargeBlocksRefused {
public:
    LargeBlocksRefused() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        SDL_SetMemoryFunctions(
            [](std::size_t n) { return n >= kLarge ? nullptr : malloc_(n); },
            [](std::size_t count, std::size_t n) { return n && count >= kLarge / n ? nullptr : calloc_(count, n); },
            [](void* block, std::size_t n) { return n >= kLarge ? nullptr : realloc_(block, n); }, free_);
    }
    ~LargeBlocksRefused() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    LargeBlocksRefused(const LargeBlocksRefused&) = delete;
    LargeBlocksRefused& operator=(const LargeBlocksRefused&) = delete;

private:
    static constexpr std::size_t kLarge = std::size_t{1} << 20;
    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
};

// Whether the window's surface, as last drawn, is `width` x `height` and shows `rgb` in both corners.
bool shows(SDL_Window* window, int width, int height, std::uint32_t rgb) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s || s->w != width || s->h != height) return false;
    const auto at = [s](int x, int y) {
        Uint32 pixel = 0;
        SDL_memcpy(&pixel, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(pixel, s->format, &r, &g, &b);
        return std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
    };
    return at(0, 0) == rgb && at(width - 1, height - 1) == rgb;
}

constexpr std::uint32_t kRed = 0xFF0000;

// A bitmap of one colour over the whole stage.
std::shared_ptr<plat::Bitmap> filling(int width, int height, int side) {
    auto bitmap = std::make_shared<plat::Bitmap>(std::make_shared<plat::BitmapData>(side, side, false, kRed));
    bitmap->scaleX = double(width) / side;
    bitmap->scaleY = double(height) / side;
    return bitmap;
}

struct Case {
    const char* name;
    bool systemRefuses;  // SDL's large blocks; otherwise only the limit stands
    std::vector<std::string> boxes;
};

// SDL's block, served past the room, is counted: the frame draws, and the program's own next block is
// the one refused.
const std::vector<std::string> kProgramRefused{"Error: Out of memory"};

TEST(SdlSmallRoom, ABurstOfKeyPressesArrivesWhole) {
    constexpr int kPresses = 200;  // 600 events, each a block of SDL's queue beyond what it has held
    struct Seen {
        int downs = 0, texts = 0, ups = 0;
    };
    // A block refused SDL by the system: whatever it dropped, no event after it is dispatched.
    for (const Case& c : {Case{"served", false, {}}, Case{"a block refused", true, {"Error: SDL ran out of memory"}}}) {
        SCOPED_TRACE(c.name);
        const auto platform = dummySdl();
        Seen seen;
        plat::Stage& stage = platform->stage();
        stage.keyDown.add([&seen](const plat::KeyboardEvent& k) { seen.downs += k.keyCode == 65; });
        stage.textInput.add([&seen](const plat::TextEvent& t) { seen.texts += t.text == "a"; });
        stage.keyUp.add([&seen](const plat::KeyboardEvent& k) { seen.ups += k.keyCode == 65; });
        int pushed = 0;
        const Outcome run = guardedRun(*platform, 100 << 10, 2, [&] {
            if (c.systemRefuses) {
                EXPECT_EQ(SDL_calloc(SIZE_MAX / 2, 4), nullptr);
            }
            for (int i = 0; i < kPresses; ++i) {
                SDL_Event down{}, text{}, up{};
                down.type = SDL_KEYDOWN;
                down.key.state = SDL_PRESSED;
                down.key.keysym.sym = SDLK_a;
                down.key.keysym.scancode = SDL_SCANCODE_A;
                text.type = SDL_TEXTINPUT;
                text.text.text[0] = 'a';
                up = down;
                up.type = SDL_KEYUP;
                up.key.state = SDL_RELEASED;
                for (SDL_Event* e : {&down, &text, &up}) pushed += SDL_PushEvent(e) == 1;
            }
        });
        EXPECT_EQ(pushed, 3 * kPresses) << "SDL refused events";
        EXPECT_EQ(run.boxes, c.boxes);
        EXPECT_EQ(run.code, c.boxes.empty() ? 0 : -1);
        const int want = c.systemRefuses ? 0 : kPresses;
        EXPECT_EQ(seen.downs, want);
        EXPECT_EQ(seen.texts, want);
        EXPECT_EQ(seen.ups, want);
    }
}

// Made 3840 x 2160 with 1 MiB of room: SDL makes the window's surface anew, 33 MB.
TEST(SdlSmallRoom, AWindowMadeLargeDrawsOrEndsInTheBox) {
    constexpr int kWidth = 3840, kHeight = 2160;
    for (const Case& c : {Case{"served", false, kProgramRefused},
                          Case{"the system refuses", true, {"Error: Cannot draw the window: Out of memory"}}}) {
        SCOPED_TRACE(c.name);
        const auto platform = dummySdl();
        SDL_Window* window = theWindow();
        ASSERT_NE(window, nullptr);
        platform->stage().addChild(filling(kWidth, kHeight, 16));
        std::optional<LargeBlocksRefused> refused;
        if (c.systemRefuses) refused.emplace();
        const Outcome run = guardedRun(*platform, 1 << 20, 3, [window] { SDL_SetWindowSize(window, kWidth, kHeight); });
        EXPECT_EQ(run.boxes, c.boxes);
        EXPECT_EQ(run.code, -1);
        EXPECT_EQ(shows(window, kWidth, kHeight, kRed), !c.systemRefuses);
    }
}

// A bitmap of 2048 x 2048 joins the stage with 256 KiB of room: SDL makes its texture, 16 MB.
TEST(SdlSmallRoom, ANewBitmapDrawsOrEndsInTheBox) {
    constexpr int kSide = 2048;
    for (const Case& c : {Case{"served", false, kProgramRefused},
                          Case{"the system refuses",
                               true,
                               {"Error: Cannot make a texture for a bitmap of 2048 x 2048: Out of memory"}}}) {
        SCOPED_TRACE(c.name);
        const auto platform = dummySdl();
        SDL_Window* window = theWindow();
        ASSERT_NE(window, nullptr);
        const auto bitmap = filling(64, 64, kSide);  // its pixels are the program's, made before the limit
        std::optional<LargeBlocksRefused> refused;
        if (c.systemRefuses) refused.emplace();
        const Outcome run = guardedRun(*platform, 256 << 10, 3, [&] { platform->stage().addChild(bitmap); });
        EXPECT_EQ(run.boxes, c.boxes);
        EXPECT_EQ(run.code, -1);
        EXPECT_EQ(shows(window, 64, 64, kRed), !c.systemRefuses);
    }
}

}  // namespace

#endif
