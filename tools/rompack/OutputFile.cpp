#include "rompack/OutputFile.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "vek/Error.hpp"

namespace rompack {

namespace {

[[noreturn]] void fail(const std::string& file, int error, const std::string& part) {
    std::error_code ignored;
    std::filesystem::remove(part, ignored);
    throw vek::Error("cannot write " + file + ": " + std::strerror(error));
}

}  // namespace

void writeOutputFile(const std::string& path, const vek::Bytes& bytes) {
    const std::string part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) fail(part, errno, part);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    int error = written ? 0 : errno;
    // A full disk may show only when the buffer is flushed, so the close is checked too.
    if (std::fclose(f) != 0 && error == 0) error = errno;
    if (!written || error != 0) fail(part, error != 0 ? error : EIO, part);
    if (std::rename(part.c_str(), path.c_str()) != 0) fail(path, errno, part);
}

}  // namespace rompack
