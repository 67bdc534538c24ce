/*
 * Builds the NotImplementedError text from the class, the operation and the caller's location,
 * which the header's default argument captures at the throw site.
 */
#include "vek/Error.hpp"

namespace vek {

namespace {
std::string notImplementedText(std::string_view cls, std::string_view op, const std::source_location& where) {
    std::string text = "Not implemented in ";
    text.append(cls).append(".").append(op).append(" at ");
    text.append(where.file_name()).append(":").append(std::to_string(where.line()));
    return text;
}
}  // namespace

NotImplementedError::NotImplementedError(std::string_view cls, std::string_view op, std::source_location where)
    : Error(notImplementedText(cls, op, where)) {}

}  // namespace vek
