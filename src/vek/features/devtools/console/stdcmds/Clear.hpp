#pragma once
// The console command "clear".
#include <memory>

#include "vek/features/devtools/console/ConsoleCommand.hpp"

namespace vek::features::devtools::console {
class ConsoleScene;
}

namespace vek::features::devtools::console::stdcmds {

class Clear : public ConsoleCommand {
public:
    static constexpr const char* kClassName = "vek.features.devtools.console.stdcmds.Clear";

    explicit Clear(const std::shared_ptr<ConsoleScene>& consoleScene);

    // Weak: the scene owns, through its console, this very command.
    std::weak_ptr<ConsoleScene> consoleScene;

    void run(const std::vector<std::u16string>& args, VEK& vek, Console& console) override;
};

}  // namespace vek::features::devtools::console::stdcmds
