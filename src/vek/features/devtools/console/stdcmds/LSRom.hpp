/*
 * Declares the "lsrom" console command, whose run lists the given kernel's ROM to the given
 * console.
 */
#pragma once
// The console command "lsrom".
#include <string>
#include <vector>

#include "vek/features/devtools/console/ConsoleCommand.hpp"

namespace vek::features::devtools::console::stdcmds {

class LSRom : public ConsoleCommand {
public:
    static constexpr const char* kClassName = "vek.features.devtools.console.stdcmds.LSRom";

    LSRom();

    // The arguments are ignored.
    void run(const std::vector<std::u16string>& args, VEK& vek, Console& console) override;
};

}  // namespace vek::features::devtools::console::stdcmds
