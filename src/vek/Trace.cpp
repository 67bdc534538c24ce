/*
 * Formats trace lines as the base file name, the line number and the message, then passes them to
 * one process-wide sink. The sink is a function-local static, so it exists before its first use.
 */
#include "vek/Trace.hpp"

#include <cstdio>
#include <filesystem>
#include <utility>

namespace vek {

namespace {
TraceSink& sink() {
    static TraceSink current;
    return current;
}
}  // namespace

void trace(std::string_view message, std::source_location where) {
    std::string line = std::filesystem::path(where.file_name()).filename().string();
    line.append(":").append(std::to_string(where.line())).append(": ").append(message);
    // The sink is copied before it is called, so a sink that calls setTraceSink does not destroy
    // itself while it runs.
    if (auto s = sink()) {
        s(line);
    } else {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

// exchange installs the new sink and hands back the old one in a single step.
TraceSink setTraceSink(TraceSink next) { return std::exchange(sink(), std::move(next)); }

}  // namespace vek
