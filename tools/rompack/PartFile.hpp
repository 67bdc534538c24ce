#pragma once
// The part file a ROM is written to before it is renamed into place. While one is made here, every
// signal whose default action ends the process (SIGINT, SIGTERM, SIGPIPE, SIGUSR1, SIGALRM, SIGSEGV, the
// real-time ones ...) removes it before it ends the packer as it would have (each re-raised with its
// default action), and SIGXFSZ is ignored, so a write past the file size limit (ulimit -f) fails with
// EFBIG as any failed write does instead of killing the packer. A signal the packer was started with
// ignored stays ignored; only SIGKILL, which no process can catch, leaves the file. One at a time: the handler knows
// one part file, so a second made while one lives is a std::logic_error.
#include <signal.h>

#include <cstddef>
#include <string>

namespace rompack {

class PartFile {
public:
    // Creates ".rompack-part-XXXXXX" in `folder` ("" or one ending in '/') exclusively; fd() is -1 and
    // error() the errno when that fails. The signals are held back until its name is known.
    explicit PartFile(const std::string& folder);
    // Removes the file unless it was renamed, and puts the signals back as they were.
    ~PartFile();
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    // The caller writes the file through it and closes it.
    int fd() const { return fd_; }
    int error() const { return error_; }
    const std::string& path() const { return path_; }
    // Renames the file to `target`: 0, or the errno of the rename, the file then still here.
    int renameTo(const std::string& target);

    // The signals that remove the file before they end the packer: all that end a process by default
    // and can be caught, but SIGXFSZ.
    static bool removes(int signal);

private:
    std::string path_;
    int fd_ = -1;
    int error_ = 0;
    // What the signals did before, by number, put back when the file is gone.
    struct sigaction previous_[NSIG] = {};
    bool installed_[NSIG] = {};
    struct sigaction previousSize_ = {};
};

}  // namespace rompack
