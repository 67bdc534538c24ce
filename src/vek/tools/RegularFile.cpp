/*
 * Wraps one read-only descriptor, opened by the constructor and closed by the destructor. The
 * constructor records the size and identity from fstat. readAll and readSome both read from the
 * descriptor's current offset and retry reads interrupted by a signal.
 */
#include "vek/tools/RegularFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "vek/Error.hpp"

namespace vek::tools {

RegularFile::RegularFile(const std::filesystem::path& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
    if (fd_ < 0) throw Error(std::strerror(errno));
    struct stat st {};
    std::string problem;
    if (::fstat(fd_, &st) != 0)
        problem = std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        problem = std::strerror(EISDIR);
    else if (!S_ISREG(st.st_mode))
        problem = "not a regular file";
    // A constructor that throws never reaches the destructor, so the descriptor is closed here
    // before throwing.
    if (!problem.empty()) {
        ::close(fd_);
        throw Error(problem);
    }
    // A negative st_size counts as 0.
    size_ = static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0));
    device_ = st.st_dev;
    inode_ = st.st_ino;
}

RegularFile::~RegularFile() { ::close(fd_); }

Bytes RegularFile::readAll(std::size_t limit) {
    // One byte past the size: a file read whole ends on a read of nothing, with no second buffer.
    Bytes out(static_cast<std::size_t>(std::min<std::uint64_t>(size_, limit)) + 1);
    std::size_t got = 0;
    while (got <= limit) {
        // Grows by doubling, to at least 64 KiB and never past limit + 1: with limit 100 and a
        // 10-byte file that has since grown, the 11 bytes become 101.
        if (got == out.size()) out.resize(std::min(limit + 1, std::max<std::size_t>(got * 2, 65536)));
        const ssize_t n = ::read(fd_, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Error(std::strerror(errno));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return out;
}

std::size_t RegularFile::readSome(std::span<std::uint8_t> into) {
    for (;;) {
        const ssize_t n = ::read(fd_, into.data(), into.size());
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) throw Error(std::strerror(errno));
    }
}

}  // namespace vek::tools
