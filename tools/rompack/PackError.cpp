#include "rompack/PackError.hpp"

#include "plat/Printable.hpp"

namespace rompack {

namespace {
std::string format(std::string_view file, std::optional<int> line, std::string_view message) {
    // The path as the listing shows names: a control byte in it must not reach the terminal.
    std::string s = plat::printable(file);
    if (line) {
        // Two appends, not `":" + number`: GCC 12 warns (-Wrestrict) on that insert at the front.
        s += ':';
        s += std::to_string(*line);
    }
    s += ": ";
    s += message;
    return s;
}
}  // namespace

PackError::PackError(std::string_view file, int line, std::string_view message)
    : PackError(file, std::optional<int>(line), message) {}

PackError::PackError(std::string_view file, std::string_view message) : PackError(file, std::nullopt, message) {}

PackError::PackError(std::string_view file, std::optional<int> line, std::string_view message)
    : vek::Error(format(file, line, message)), file(file), line(line) {}

}  // namespace rompack
