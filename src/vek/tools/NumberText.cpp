#include "vek/tools/NumberText.hpp"

#include <charconv>

namespace vek::tools {

std::string numberText(double v) {
    // The printf "%.15g" form, without reading the C locale's decimal point.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, res.ptr);
}

}  // namespace vek::tools
