#pragma once
// Names, paths and messages made fit for a terminal or a message box: text from a file can hold
// control sequences (ESC, a C1 CSI) that would act on the terminal, a NUL that cuts a C string short,
// or bytes that are not UTF-8.
#include <string>
#include <string_view>

namespace plat {

// Bytes below 0x20, DEL, the C1 controls (U+0080 to U+009F) and every byte that is not part of valid
// UTF-8 become \xNN (lower-case hex, one per byte); a backslash becomes \\, so an escape can never be
// mistaken for the bytes it stands for. Valid UTF-8 text, Cyrillic or emoji, passes unchanged.
std::string printable(std::string_view bytes);

// For whole messages at the point they are printed: the same rule, except that a backslash and a line
// break stay as they are, since the names in a message were made printable when it was composed.
std::string printableMessage(std::string_view text);

}  // namespace plat
