/*
 * The console command "clear" empties the console scene, if that scene still exists.
 */
#include "vek/features/devtools/console/stdcmds/Clear.hpp"

#include "vek/features/devtools/console/ConsoleScene.hpp"

namespace vek::features::devtools::console::stdcmds {

Clear::Clear(const std::shared_ptr<ConsoleScene>& scene)
    : ConsoleCommand(u"clear", u"Clear console"), consoleScene(scene) {}

void Clear::run(const std::vector<std::u16string>&, VEK&, Console&) {
    // lock yields null once the scene is destroyed, and then the command does nothing.
    if (auto scene = consoleScene.lock()) scene->clear();
}

}  // namespace vek::features::devtools::console::stdcmds
