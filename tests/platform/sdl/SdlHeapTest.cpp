#include <gtest/gtest.h>

#ifndef PLAT_NO_SDL

#include <SDL.h>
#include <stdlib.h>

#include <memory>

#include "plat/Heap.hpp"
#include "sdl/SdlPlatform.hpp"

namespace {

// Once the platform has started SDL (on its dummy drivers here), SDL's own blocks come from the counted
// heap: counted, but never refused for a limit, which SDL would not report. Past the limit, the program's
// own next block is the one refused.
TEST(SdlHeap, SdlsOwnMemoryIsCountedAndNeverRefused) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    plat::WindowAttributes attrs;
    attrs.hidden = true;
    const auto platform = plat::sdl::createPlatform(attrs);
    const std::size_t before = plat::heap::live();
    void* block = SDL_malloc(1 << 20);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(plat::heap::live(), before + (1 << 20));
    block = SDL_realloc(block, 2 << 20);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(plat::heap::live(), before + (2 << 20));
    SDL_free(block);
    EXPECT_LT(plat::heap::live(), before + (1 << 20));
    {
        const plat::heap::Limit limit(64 << 10);
        void* large = SDL_malloc(1 << 20);
        void* zeroed = SDL_calloc(1 << 10, 1 << 10);
        ASSERT_NE(large, nullptr);
        ASSERT_NE(zeroed, nullptr);
        EXPECT_GE(plat::heap::live(), before + (2 << 20));
        EXPECT_THROW((void)std::make_unique<char[]>(64), plat::heap::OutOfHeap);
        SDL_free(large);
        SDL_free(zeroed);
    }
}

}  // namespace

#endif
