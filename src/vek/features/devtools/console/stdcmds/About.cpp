/*
 * Prints four headings: version, BIOS, resolution and palette. Each heading is followed by its
 * value on an indented line, all read from the kernel and its ROM.
 */
#include "vek/features/devtools/console/stdcmds/About.hpp"

#include <string>

#include "vek/Palette.hpp"
#include "vek/VEK.hpp"
#include "vek/bios/BIOS.hpp"
#include "vek/features/devtools/console/Console.hpp"
#include "vek/features/devtools/console/stdcmds/Indented.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/text/Utf16.hpp"

namespace vek::features::devtools::console::stdcmds {

namespace {
std::u16string number(int n) { return utf8ToU16(std::to_string(n)); }
}  // namespace

About::About() : ConsoleCommand(u"about", u"About VEK") {}

void About::run(const std::vector<std::u16string>&, VEK& vek, Console& console) {
    // With no ROM or no palette, the entry count is taken as 0.
    const int colours = vek.rom && vek.rom->palette ? vek.rom->palette->size() : 0;
    console.print(u"Version:");
    console.print(indented(utf8ToU16(VEK::VERSION)));
    console.print(u"BIOS:");
    // Without a BIOS, the value line is indented empty text.
    console.print(indented(vek.bios ? utf8ToU16(vek.bios->name) : std::u16string()));
    console.print(u"Resolution:");
    // Width and height are joined by "x", so a 320 by 240 screen prints "320x240".
    console.print(indented(number(vek.width()) + u"x" + number(vek.height())));
    console.print(u"Palette:");
    // Index 0 is transparent, so it is not counted as a colour.
    console.print(indented(number(colours - 1) + u" colors"));
}

}  // namespace vek::features::devtools::console::stdcmds
