#pragma once
// Writing the packed ROM: to a part file of its own beside the target and then renamed, so a failed
// pack never leaves half a ROM in the place of a good one.
#include <functional>
#include <string>

#include "vek/tools/ByteReader.hpp"

namespace rompack {

// Writes bytes to path through a part file created exclusively as ".rompack-part-XXXXXX" in path's
// folder, flushed, renamed over path, and the folder flushed after it; the ROM gets the mode of a new
// file (0666 less the umask). A path that is there and is not a
// regular file (a device, a FIFO, a folder, or a link to one) is refused untouched, and so is a link
// that leads through a process's open file (/dev/stdout, a link to /proc/self/fd/1). A link to a regular
// file is replaced by the ROM, as any rename does; the file it points at is left as it was.
// On any failure only the part file made here is removed, and a vek::Error names path and gives the
// system's reason ("cannot write out/rom.bin: Is a directory", "... : not a regular file").
// A signal that ends the packer while the part file lives removes it first (PartFile); a write past the
// file size limit fails as an error ("... : File too large").
// `written`, when given, is called with the part file's path once the bytes are in it, flushed, and freed,
// before the rename: what it throws leaves the file at path as it was, and no part file.
using Written = std::function<void(const std::string& part)>;
void writeOutputFile(const std::string& path, vek::Bytes bytes, const Written& written = nullptr);
// The bytes written as writeOutputFile writes them, to a part file in `folder`, which `written` is given
// and which is removed once it returns: a file to read and not keep. vek::Error names the part file.
void writeAndRemove(const std::string& folder, vek::Bytes bytes, const Written& written);

}  // namespace rompack
