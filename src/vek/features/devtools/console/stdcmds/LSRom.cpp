/*
 * The console command "lsrom" prints each ROM table's name and key count, then its keys one per
 * line, one space in.
 */
#include "vek/features/devtools/console/stdcmds/LSRom.hpp"

#include <string>

#include "vek/VEK.hpp"
#include "vek/features/devtools/console/Console.hpp"
#include "vek/features/devtools/console/stdcmds/Indented.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/text/Utf16.hpp"

namespace vek::features::devtools::console::stdcmds {

namespace {
// A null table prints its name followed by NONE; an empty table prints nothing, not even its name.
template <class T>
void list(Console& console, const char16_t* name, const rom::RomMap<T>* table) {
    if (!table) {
        console.print(std::u16string(name) + u" NONE");
        return;
    }
    const auto keys = table->keys();
    if (keys.empty()) return;
    // For example, three sprite keys print "sprites (3)" followed by three indented key lines.
    console.print(std::u16string(name) + u" (" + utf8ToU16(std::to_string(keys.size())) + u")");
    for (const auto& key : keys) {
        console.print(indented(utf8ToU16(key)));
    }
}
}  // namespace

LSRom::LSRom() : ConsoleCommand(u"lsrom", u"List contents of the ROM") {}

// When the kernel has no ROM, all six tables print as NONE, in this fixed order.
void LSRom::run(const std::vector<std::u16string>&, VEK& vek, Console& console) {
    // Hold the ROM: it must outlive the listing.
    const auto rom = vek.rom;
    list(console, u"audio", rom ? &rom->audio : nullptr);
    list(console, u"sprites", rom ? &rom->sprites : nullptr);
    list(console, u"tilesets", rom ? &rom->tilesets : nullptr);
    list(console, u"tilemaps", rom ? &rom->tilemaps : nullptr);
    list(console, u"fonts", rom ? &rom->fonts : nullptr);
    list(console, u"data", rom ? &rom->data : nullptr);
}

}  // namespace vek::features::devtools::console::stdcmds
