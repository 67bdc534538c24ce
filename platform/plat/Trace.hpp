#pragma once
// Trace lines from the layer itself (what it tolerates, such as a missing audio device).
// Standard error by default; the framework routes them into its own trace.
#include <functional>
#include <string>
#include <string_view>

namespace plat {

using TraceSink = std::function<void(const std::string& line)>;

void trace(std::string_view message);

// Returns the previous sink; an empty sink restores standard error.
TraceSink setTraceSink(TraceSink sink);

}  // namespace plat
