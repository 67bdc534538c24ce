/*
 * Keeps a command's word and its help line. The base run ignores its arguments and prints "<word>
 * is not implemented" through the console.
 */
#include "vek/features/devtools/console/ConsoleCommand.hpp"

#include <utility>

#include "vek/features/devtools/console/Console.hpp"

namespace vek::features::devtools::console {

ConsoleCommand::ConsoleCommand(std::u16string command, std::u16string info)
    : command(std::move(command)), info(std::move(info)) {}

void ConsoleCommand::run(const std::vector<std::u16string>&, VEK&, Console& console) {
    console.print(command + u" is not implemented");
}

}  // namespace vek::features::devtools::console
