#pragma once
// Writing the packed ROM: to "OUT.part" beside the target and then renamed, so a failed pack never
// leaves half a ROM in the place of a good one.
#include <string>

#include "vek/tools/ByteReader.hpp"

namespace rompack {

// Writes bytes to path through path + ".part". On any failure the part file is removed and a
// vek::Error names the file and gives the system's reason ("cannot write out/rom.bin: Is a directory").
void writeOutputFile(const std::string& path, const vek::Bytes& bytes);

}  // namespace rompack
