#include "rompack/OutputFile.hpp"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "plat/Printable.hpp"
#include "rompack/PartFile.hpp"
#include "vek/Error.hpp"

namespace rompack {

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& reason) {
    throw vek::Error("cannot write " + plat::printable(path) + ": " + reason);
}

[[noreturn]] void fail(const std::string& path, int error) { fail(path, std::strerror(error)); }

// The folder the path names its file in, with its slash ("out/"), or "" for the current one.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The first link on the way from path that is a process's open file ("/proc/self/fd/1", where
// /dev/stdout leads), or "". Such a link stands for a descriptor, not a file in a folder: the rename
// would replace the link the user named and leave what the descriptor writes to empty, even when that
// is a regular file.
std::string openFileOnTheWay(const std::string& path) {
    std::string at = path;
    for (int hop = 0; hop < 40; ++hop) {  // the system's own limit on links in a row
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return "";
        const std::string folder = folderOf(at);
        struct statfs fs {};
        if (::statfs(folder.empty() ? "." : folder.c_str(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC) return at;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(at.c_str(), target, sizeof target);
        if (n <= 0 || static_cast<std::size_t>(n) == sizeof target) return "";
        const std::string to(target, static_cast<std::size_t>(n));
        at = to.front() == '/' ? to : folder + to;
    }
    return "";
}

// The rename would put the ROM in the place of a device, a FIFO or a folder. stat follows a link, so a
// link to one of those is refused too, and so is a link to an open file, whatever that file is.
void checkTarget(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return;  // nothing there yet, or a dangling link the rename replaces
        fail(path, errno);
    }
    if (S_ISDIR(st.st_mode)) fail(path, EISDIR);
    if (!S_ISREG(st.st_mode)) fail(path, "not a regular file");
    if (const std::string open = openFileOnTheWay(path); !open.empty())
        fail(path, "it leads to " + plat::printable(open) + ", an open file of a process, not a file in a folder");
}

// mkstemp makes its file 0600; a ROM is read like any file the user makes, so it gets the umask's mode.
// The umask is read where the system shows it, since umask() can only read it by setting it. When it
// cannot be read the file stays 0600: never more open than the user asked.
std::optional<mode_t> modeForNewFile() {
    std::FILE* status = std::fopen("/proc/self/status", "re");
    if (!status) return std::nullopt;
    std::optional<mode_t> mode;
    char line[256];
    while (std::fgets(line, sizeof line, status))
        if (unsigned mask = 0; std::sscanf(line, "Umask: %o", &mask) == 1) {
            mode = static_cast<mode_t>(0666 & ~mask);
            break;
        }
    std::fclose(status);
    return mode;
}

// 0 or the errno of the first failed write.
int writeAll(int fd, const vek::Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// 0 or the errno of the first step that failed; the file is closed either way, and the bytes freed.
int fill(int fd, vek::Bytes bytes) {
    const std::optional<mode_t> mode = modeForNewFile();
    int error = mode && ::fchmod(fd, *mode) != 0 ? errno : 0;
    if (error == 0) error = writeAll(fd, bytes);
    bytes = vek::Bytes();
    // Flushed before the rename, so a crash cannot leave an empty file under the ROM's name.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// The rename is an entry of the folder: until the folder is flushed, a power loss can bring back the
// old file after success was reported. 0 or the errno of the step that failed.
int syncFolder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ::fsync(fd) != 0 ? errno : 0;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

}  // namespace

void writeOutputFile(const std::string& path, vek::Bytes bytes, const Written& written) {
    checkTarget(path);
    // Created exclusively under a fresh name in the same folder, so the rename stays within one file
    // system: a file or a link that someone left under any fixed name beside the ROM is never opened,
    // and the only file removed on failure is the one made here. The name is short and fixed in length,
    // so it fits wherever the output's own name (up to the longest a folder allows) does.
    PartFile part(folderOf(path));
    if (part.fd() < 0) fail(path, part.error());
    if (const int error = fill(part.fd(), std::move(bytes)); error != 0) fail(path, error);
    if (written) written(part.path());
    if (const int error = part.renameTo(path); error != 0) fail(path, error);
    if (const int error = syncFolder(folderOf(path)); error != 0) fail(path, error);
}

void writeAndRemove(const std::string& folder, vek::Bytes bytes, const Written& written) {
    const std::string where = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    PartFile part(where);
    if (part.fd() < 0) fail(where + ".rompack-part-XXXXXX", part.error());
    if (const int error = fill(part.fd(), std::move(bytes)); error != 0) fail(part.path(), error);
    written(part.path());
}

}  // namespace rompack
