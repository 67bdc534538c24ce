#pragma once
// Writing the packed ROM: to a part file of its own beside the target and then renamed, so a failed
// pack never leaves half a ROM in the place of a good one.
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
// SIGINT, SIGTERM, SIGHUP or SIGQUIT while it writes remove the part file before they end the packer; a write
// past the file size limit fails as an error ("... : File too large").
void writeOutputFile(const std::string& path, const vek::Bytes& bytes);

}  // namespace rompack
