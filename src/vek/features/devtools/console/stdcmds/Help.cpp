#include "vek/features/devtools/console/stdcmds/Help.hpp"

#include "vek/features/devtools/console/Console.hpp"

namespace vek::features::devtools::console::stdcmds {

Help::Help() : ConsoleCommand(u"help", u"Commands help") {}

void Help::run(const std::vector<std::u16string>&, VEK&, Console& console) {
    // A copy: printing must not disturb the walk if a command is added meanwhile.
    const auto commands = console.commands;
    for (const auto& [word, command] : commands) {
        console.print(word + u":");
        // Appended, not `u" " + info`: GCC 12 warns (-Wrestrict) on that insert at the front.
        std::u16string line(u" ");
        if (command) line += command->info;
        console.print(line);
    }
}

}  // namespace vek::features::devtools::console::stdcmds
