/*
 * Sends each trace line to the installed sink, or to standard error with a newline when none is
 * set.
 */
#include "plat/Trace.hpp"

#include <cstdio>
#include <utility>

namespace plat {

namespace {
TraceSink& sink() {
    static TraceSink current;
    return current;
}
}  // namespace

void trace(std::string_view message) {
    const std::string line(message);
    // Copied, so a sink may replace itself while running.
    if (auto s = sink()) {
        s(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

TraceSink setTraceSink(TraceSink next) { return std::exchange(sink(), std::move(next)); }

}  // namespace plat
