/*
 * On enable, builds one console and one scene bound to it, registers the five standard commands,
 * and listens for a typed backquote. Each toggle either calls setScene with the console scene or
 * calls popScene, and shown records which of the two was done last.
 */
#include "vek/features/devtools/console/ConsoleFeature.hpp"

#include "vek/VEK.hpp"
#include "vek/features/devtools/console/Console.hpp"
#include "vek/features/devtools/console/ConsoleScene.hpp"
#include "vek/features/devtools/console/stdcmds/About.hpp"
#include "vek/features/devtools/console/stdcmds/Clear.hpp"
#include "vek/features/devtools/console/stdcmds/Help.hpp"
#include "vek/features/devtools/console/stdcmds/LSRom.hpp"
#include "vek/features/devtools/console/stdcmds/Quit.hpp"
#include "vek/input/Keyboard.hpp"

namespace vek::features::devtools::console {

void ConsoleFeature::enable(VEK& kernel) {
    vek = &kernel;
    console = std::make_shared<Console>(kernel);
    consoleScene = std::make_shared<ConsoleScene>(console);
    console->addCommand(std::make_shared<stdcmds::About>());
    console->addCommand(std::make_shared<stdcmds::Clear>(consoleScene));
    console->addCommand(std::make_shared<stdcmds::Help>());
    console->addCommand(std::make_shared<stdcmds::Quit>());
    console->addCommand(std::make_shared<stdcmds::LSRom>());

    // Registered after the kernel's own listener, so the current scene sees the backquote first.
    std::weak_ptr<ConsoleFeature> weak = weak_from_this();
    // The listener holds only a weak pointer. It therefore neither keeps the feature alive nor
    // calls into it after the feature is gone, which matters because the keyboard never drops
    // listeners.
    kernel.keyboard->listen([weak](const input::KeyboardEvent& e) {
        if (e.type != input::KeyboardEvent::Type::INPUT || e.text != u"`") return;
        if (auto self = weak.lock()) self->toggle();
    });
}

void ConsoleFeature::toggle() {
    // Before enable there is no kernel, so nothing happens and shown keeps its value.
    if (!vek) return;
    if (shown) {
        vek->popScene();
    } else {
        vek->setScene(consoleScene);
    }
    shown = !shown;
}

}  // namespace vek::features::devtools::console
