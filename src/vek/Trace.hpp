#pragma once
// Trace lines for what the system tolerates and carries on from: "file:line: message".
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

namespace vek {

using TraceSink = std::function<void(const std::string& line)>;

void trace(std::string_view message, std::source_location where = std::source_location::current());

// Replaces where trace lines go (standard output by default); returns the previous sink.
// An empty sink restores standard output.
TraceSink setTraceSink(TraceSink sink);

}  // namespace vek
