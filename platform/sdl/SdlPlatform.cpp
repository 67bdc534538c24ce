#include "sdl/SdlPlatform.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "plat/CHeap.hpp"
#include "plat/Heap.hpp"
#include "plat/StageLayout.hpp"
#include "plat/Trace.hpp"
#include "sdl/KeyTable.hpp"
#include "sdl/SdlAudio.hpp"

namespace plat::sdl {

struct SdlPlatform::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Uint64 startTicks = 0;
    bool audioDevice = false;

    struct Texture {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const BitmapData> data;  // a new bitmap data at a reused address must not inherit it
        int width = 0, height = 0;
        bool used = false;
    };
    std::map<const BitmapData*, Texture> textures;

    ~Impl() {
        for (auto& [key, t] : textures) SDL_DestroyTexture(t.texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

namespace {

Uint32 windowFlags(const WindowAttributes& a) {
    Uint32 f = a.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (a.resizable) f |= SDL_WINDOW_RESIZABLE;
    if (a.borderless) f |= SDL_WINDOW_BORDERLESS;
    if (a.fullscreen) f |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (a.maximized) f |= SDL_WINDOW_MAXIMIZED;
    if (a.minimized) f |= SDL_WINDOW_MINIMIZED;
    if (a.alwaysOnTop) f |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (a.allowHighDPI) f |= SDL_WINDOW_ALLOW_HIGHDPI;
    return f;
}

// SDL drops what it cannot get a block for (an event beyond those its queue has held, a window's surface
// after a resize) and tells no one. So its blocks are counted as the program's but never refused for a
// limit, on whatever thread SDL takes them: what SDL holds follows the window and its events, not the ROM,
// and the program's own next allocation past the limit is the one refused. A block the system itself
// refuses SDL is noted here, and ends the run at the next look at the events.
std::atomic<bool> sdlRefused{false};

void* noted(void* block) {
    if (!block) sdlRefused.store(true, std::memory_order_relaxed);
    return block;
}
void* sdlMalloc(std::size_t size) {
    const heap::Exempt exempt;
    return noted(heap::cMalloc(size));
}
void* sdlCalloc(std::size_t count, std::size_t size) {
    const heap::Exempt exempt;
    return noted(heap::cCalloc(count, size));
}
void* sdlRealloc(void* block, std::size_t size) {
    const heap::Exempt exempt;
    return noted(heap::cRealloc(block, size));
}

// Only before SDL has allocated anything: a block from its first allocator must not reach the counted
// free. SDL keeps it on the C library's malloc otherwise, and the libraries SDL loads (the X client, the
// sound server's) always.
void countSdlMemory() {
    static const bool counted =
        SDL_GetNumAllocations() == 0 && SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, heap::cFree) == 0;
    (void)counted;
}

// What SDL failed at, worded without the heap: SDL's blocks, never refused, may have taken the room past
// the limit, and the words must still reach the box.
class SdlFailure : public std::exception {
public:
    SdlFailure(const char* what, const char* why) { std::snprintf(text_, sizeof text_, "%s: %s", what, why); }
    explicit SdlFailure(const char* what) { std::snprintf(text_, sizeof text_, "%s", what); }
    const char* what() const noexcept override { return text_; }

private:
    char text_[256];
};

// An event SDL could not queue is gone: the run ends rather than go on without it.
void checkSdlMemory() {
    if (sdlRefused.load(std::memory_order_relaxed)) throw SdlFailure("SDL ran out of memory");
}

// A frame SDL could not draw ends the run rather than leave the window showing an older one.
void drawn(int result, const char* what) {
    if (result != 0) throw SdlFailure(what, SDL_GetError());
}

}  // namespace

SdlPlatform::SdlPlatform(WindowAttributes attrs) : Platform(std::move(attrs)), impl_(std::make_unique<Impl>()) {
    countSdlMemory();
    sdlRefused.store(false, std::memory_order_relaxed);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        throw std::runtime_error(std::string("Cannot start the video system: ") + SDL_GetError());
    }
    impl_->startTicks = SDL_GetTicks64();
    const WindowAttributes& a = attributes();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    impl_->window = SDL_CreateWindow(a.title.c_str(), a.x ? *a.x : SDL_WINDOWPOS_UNDEFINED,
                                     a.y ? *a.y : SDL_WINDOWPOS_UNDEFINED, a.width, a.height, windowFlags(a));
    if (!impl_->window) {
        const std::string why = SDL_GetError();
        impl_.reset();
        SDL_Quit();
        throw std::runtime_error("Cannot open the window: " + why);
    }
    const Uint32 vsync = a.context.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (a.context.hardware) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | vsync);
    // No GPU (a virtual display, the dummy driver): the software renderer draws the same picture.
    if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE | vsync);
    if (!impl_->renderer) {
        const std::string why = SDL_GetError();
        impl_.reset();
        SDL_Quit();
        throw std::runtime_error("Cannot draw in the window: " + why);
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    stage().setSize(w, h);

    std::string why;
    if (auto device = SdlAudio::open(why)) {
        impl_->audioDevice = true;
        setAudio(std::move(device));
    } else {
        trace("No audio device (" + why + "): sounds are silent and end after their duration");
    }
}

SdlPlatform::~SdlPlatform() {
    // The audio output and the window go before SDL itself; the silent output left takes no heap.
    setAudio(nullptr);
    impl_.reset();
    SDL_Quit();
}

std::int64_t SdlPlatform::getTimer() const { return static_cast<std::int64_t>(SDL_GetTicks64() - impl_->startTicks); }

bool SdlPlatform::hasAudioDevice() const { return impl_->audioDevice; }

void SdlPlatform::showMessageBox(const std::string& caption, const std::string& text) {
    sdl::showMessageBox(caption, text);
}

void showMessageBox(const std::string& caption, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    // Works before SDL_Init too; with no display it returns at once.
    countSdlMemory();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr);
}

int SdlPlatform::run(const StartFn& start) {
    startStage(start);
    SDL_StartTextInput();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double period = freq / attributes().frameRate;
    double next = static_cast<double>(SDL_GetPerformanceCounter());
    while (!exitCode()) {
        beginFrame();
        pumpEvents();
        finishFrame();
        if (exitCode()) break;
        present();
        // Paced by the clock, not by vsync: the next frame is due one period after this one was.
        next += period;
        const double now = static_cast<double>(SDL_GetPerformanceCounter());
        if (now > next + period) {
            next = now;  // fell behind (a stall, a slow frame): start counting again rather than rush
            continue;
        }
        // In short slices, pumping events between them: at a low frame rate one long sleep would leave
        // the window deaf to the system, and a close or a SIGTERM unanswered until the frame was due.
        constexpr double kSliceMs = 10;
        for (double left = next - static_cast<double>(SDL_GetPerformanceCounter()); left > 0;
             left = next - static_cast<double>(SDL_GetPerformanceCounter())) {
            SDL_PumpEvents();
            if (SDL_HasEvent(SDL_QUIT)) break;  // the next frame, at once, handles it
            const double leftMs = left * 1000.0 / freq;
            if (leftMs < 1) break;  // under the delay's resolution: the clock above keeps the pace
            SDL_Delay(static_cast<Uint32>(std::min(kSliceMs, leftMs)));
        }
    }
    SDL_StopTextInput();
    return *exitCode();
}

void SdlPlatform::pumpEvents() {
    SDL_Event e;
    // Each poll may take more from the system's queue: a refusal there is seen before the events after it.
    const auto poll = [&e] {
        const bool got = SDL_PollEvent(&e);
        checkSdlMemory();
        return got;
    };
    while (!exitCode() && poll()) {
        Stage& s = stage();
        s.guard([&] {
            switch (e.type) {
                case SDL_QUIT: exit(0); break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    const KeyboardEvent k{translateKey(e.key.keysym.sym, e.key.keysym.scancode)};
                    (e.type == SDL_KEYDOWN ? s.keyDown : s.keyUp).dispatch(k);
                    break;
                }
                case SDL_TEXTINPUT: s.textInput.dispatch(TextEvent{e.text.text}); break;
                case SDL_MOUSEMOTION: {
                    const MouseEvent m{double(e.motion.x), double(e.motion.y), double(e.motion.x), double(e.motion.y)};
                    s.mouseMove.dispatch(m);
                    break;
                }
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    if (e.button.button != SDL_BUTTON_LEFT) break;
                    const MouseEvent m{double(e.button.x), double(e.button.y), double(e.button.x), double(e.button.y)};
                    (e.type == SDL_MOUSEBUTTONDOWN ? s.mouseDown : s.mouseUp).dispatch(m);
                    break;
                }
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        s.setSize(e.window.data1, e.window.data2);
                        s.resize.dispatch();
                    }
                    break;
                default: break;
            }
        });
    }
}

void SdlPlatform::present() {
    SDL_Renderer* r = impl_->renderer;
    const std::uint32_t bg = attributes().context.background;
    SDL_SetRenderDrawColor(r, Uint8(bg >> 16), Uint8(bg >> 8), Uint8(bg), 255);
    drawn(SDL_RenderClear(r), "Cannot draw the window");
    for (auto& [key, t] : impl_->textures) t.used = false;
    for (const DrawItem& item : layoutStage(stage())) {
        const BitmapData& d = *item.data;
        auto& t = impl_->textures[&d];
        if (!t.texture || t.data.lock() != item.data || t.width != d.width() || t.height != d.height()) {
            if (t.texture) SDL_DestroyTexture(t.texture);
            t.texture =
                SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, d.width(), d.height());
            if (!t.texture) {
                char what[64];
                std::snprintf(what, sizeof what, "Cannot make a texture for a bitmap of %d x %d", d.width(),
                              d.height());
                throw SdlFailure(what, SDL_GetError());
            }
            drawn(SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeNearest), "Cannot draw a bitmap");
            drawn(SDL_SetTextureBlendMode(t.texture, d.transparent() ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE),
                  "Cannot draw a bitmap");
            t.data = item.data;
            t.width = d.width();
            t.height = d.height();
        }
        t.used = true;
        drawn(SDL_UpdateTexture(t.texture, nullptr, d.pixels(), d.width() * 4), "Cannot draw a bitmap");
        const SDL_FRect dest{float(item.dest.x), float(item.dest.y), float(item.dest.width), float(item.dest.height)};
        drawn(SDL_RenderCopyF(r, t.texture, nullptr, &dest), "Cannot draw a bitmap");
    }
    for (auto it = impl_->textures.begin(); it != impl_->textures.end();) {
        if (it->second.used) {
            ++it;
        } else {
            SDL_DestroyTexture(it->second.texture);
            it = impl_->textures.erase(it);
        }
    }
    // The queued drawing runs here (the window's surface made anew after a resize, in the software
    // renderer): SDL_RenderPresent would drop a failure of it.
    drawn(SDL_RenderFlush(r), "Cannot draw the window");
    SDL_RenderPresent(r);
}

std::unique_ptr<Platform> createPlatform(WindowAttributes attrs) {
    return std::make_unique<SdlPlatform>(std::move(attrs));
}

}  // namespace plat::sdl
