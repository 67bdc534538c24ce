// The program: the application with the built-in window, changed only by "--window-" options, inside one guard.
#include <cstdint>
#include <string>
#include <vector>

#include "ApplicationMain.hpp"
#include "Main.hpp"
#include "sdl/SdlPlatform.hpp"

// Ask laptop graphics drivers for the discrete GPU: two exported 32-bit words, both 1. Nothing here reads
// them, so they are marked used; the build puts them in the program's dynamic symbol table.
extern "C" {
__attribute__((visibility("default"), used)) std::uint32_t NvOptimusEnablement = 1;
__attribute__((visibility("default"), used)) std::int32_t AmdPowerXpressRequestHighPerformance = 1;
}

int main(int argc, char** argv) {
    // The application, its window and the sound thread are gone by the time the box shows: the box is drawn
    // by a forked child, which must not inherit locks another thread holds.
    return ApplicationMain::guard(
        [&] {
            ApplicationMain::Process process;
            for (int i = 1; i < argc; ++i) {
                if (argv[i]) process.args.emplace_back(argv[i]);
            }
            process.programDir = Main::executableDir(argc > 0 ? argv[0] : nullptr);
            process.makeWindow = [](const plat::WindowAttributes& attrs) { return plat::sdl::createPlatform(attrs); };
            return ApplicationMain::main(process);
        },
        [](const std::string& caption, const std::string& text) { plat::sdl::showMessageBox(caption, text); });
}
