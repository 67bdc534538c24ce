#pragma once
// rom.bin read and inflated as it is read: each block goes to the inflater as it comes, so a file that
// is no zlib stream is refused on its first one, and no copy of the compressed file is ever held.
#include <filesystem>

#include "vek/Error.hpp"
#include "vek/rom/InflatedImage.hpp"
#include "vek/tools/RegularFile.hpp"

namespace vek::rom {

// A file that cannot be read, by its name: "Cannot read <path>: <reason>".
struct CannotRead : Error {
    using Error::Error;
};

// Only a regular file is read: a FIFO would block the start before any window, a device never end.
// Throws CannotRead, "Cannot read <path>: <reason>", when the file cannot be read or is too large to be
// a ROM, and the inflater's errors when it is no stream or inflates past Rom::kMaxInflatedBytes.
// `opened`, when given, gets what the file read is.
InflatedImage inflateRomFile(const std::filesystem::path& path, tools::RegularFile::Id* opened = nullptr);

}  // namespace vek::rom
