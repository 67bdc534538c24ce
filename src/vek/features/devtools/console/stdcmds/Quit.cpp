/*
 * The console command "quit" powers the kernel off, whatever arguments it is given.
 */
#include "vek/features/devtools/console/stdcmds/Quit.hpp"

#include "vek/VEK.hpp"

namespace vek::features::devtools::console::stdcmds {

Quit::Quit() : ConsoleCommand(u"quit", u"Terminate the programm") {}

void Quit::run(const std::vector<std::u16string>&, VEK& vek, Console&) { vek.poweroff(); }

}  // namespace vek::features::devtools::console::stdcmds
