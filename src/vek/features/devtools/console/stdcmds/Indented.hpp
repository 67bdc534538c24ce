#pragma once
// A line of a command's listing, one space in.
#include <string>
#include <string_view>

namespace vek::features::devtools::console::stdcmds {

// Appended, not `u" " + text`: GCC 12 warns (-Wrestrict) on that insert at the front when optimising.
inline std::u16string indented(std::u16string_view text) {
    std::u16string line(u" ");
    line += text;
    return line;
}

}  // namespace vek::features::devtools::console::stdcmds
