#include "vek/features/devtools/console/stdcmds/Help.hpp"

#include "vek/features/devtools/console/Console.hpp"
#include "vek/features/devtools/console/stdcmds/Indented.hpp"

namespace vek::features::devtools::console::stdcmds {

Help::Help() : ConsoleCommand(u"help", u"Commands help") {}

void Help::run(const std::vector<std::u16string>&, VEK&, Console& console) {
    // A copy: printing must not disturb the walk if a command is added meanwhile.
    const auto commands = console.commands;
    for (const auto& [word, command] : commands) {
        console.print(word + u":");
        console.print(indented(command ? std::u16string_view(command->info) : std::u16string_view()));
    }
}

}  // namespace vek::features::devtools::console::stdcmds
