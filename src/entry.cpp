// The program: the built-in window, changed only by "--window-" options, and the game inside one guard.
#include <memory>

#include "Main.hpp"
#include "plat/Platform.hpp"
#include "plat/WindowArgs.hpp"
#include "sdl/SdlPlatform.hpp"

// Ask laptop graphics drivers for the discrete GPU.
#ifdef _WIN32
extern "C" __declspec(dllexport) unsigned long NvOptimusEnablement = 1;
extern "C" __declspec(dllexport) int AmdPowerXpressRequestHighPerformance = 1;
#endif

int main(int argc, char** argv) {
    std::unique_ptr<plat::Platform> platform;
    return Main::guard(
        [&] {
            plat::WindowAttributes attrs = Main::windowAttributes();
            plat::applyWindowArgs(argc, argv, attrs);
            platform = plat::sdl::createPlatform(attrs);
            return Main::run(*platform, Main::executableDir(argc > 0 ? argv[0] : nullptr));
        },
        [&](const std::string& caption, const std::string& text) {
            // The window and the sound thread go first: the box is drawn by a forked child, which must
            // not inherit locks another thread holds.
            platform.reset();
            plat::sdl::showMessageBox(caption, text);
        });
}
