#pragma once
// Shown and typed text is UTF-16 (lengths count 16-bit code units); names and ROM keys are UTF-8.
// These convert at the edges. Malformed input becomes U+FFFD, never an error.
#include <string>
#include <string_view>

namespace vek {

std::u16string utf8ToU16(std::string_view utf8);
std::string u16ToUtf8(std::u16string_view text);

// Simple one-to-one Unicode lower-casing per code point (covers Cyrillic, Ё included).
std::u16string toLower(std::u16string_view text);

}  // namespace vek
