#pragma once
// One console command: the word that runs it, a line of help, and what it does.
#include <string>
#include <vector>

namespace vek {
class VEK;
}

namespace vek::features::devtools::console {

class Console;

class ConsoleCommand {
public:
    static constexpr const char* kClassName = "vek.features.devtools.console.ConsoleCommand";

    ConsoleCommand(std::u16string command, std::u16string info);
    virtual ~ConsoleCommand() = default;

    std::u16string command;  // its key in Console::commands
    std::u16string info;     // printed by "help"

    // The base only reports that the command has no body.
    virtual void run(const std::vector<std::u16string>& args, VEK& vek, Console& console);
};

}  // namespace vek::features::devtools::console
