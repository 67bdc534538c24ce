#pragma once
// What the fuzzers' seed writers share: the output folder from the command line, and one file per seed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace support {

// The folder named by `prog <output dir>`, created if missing; none, with the usage printed, otherwise.
std::optional<std::string> seedDir(int argc, char** argv);

// Writes one seed into the folder; false, with a message on standard error, when it cannot.
bool writeSeed(const std::string& dir, const std::string& name, const std::vector<std::uint8_t>& bytes);

}  // namespace support
