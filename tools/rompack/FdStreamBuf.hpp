#pragma once
// A stream buffer over a file descriptor that keeps the system's reason when a write fails: a stream
// only turns bad, and a tool that writes to standard output must say why it failed and exit 1.
#include <streambuf>

namespace rompack {

class FdStreamBuf : public std::streambuf {
public:
    explicit FdStreamBuf(int fd);
    FdStreamBuf(const FdStreamBuf&) = delete;
    FdStreamBuf& operator=(const FdStreamBuf&) = delete;

    // 0, or the errno of the first write that failed; every write after it fails too.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    // Writes what the buffer holds; false once a write has failed.
    bool drain();

    int fd_;
    int error_ = 0;
    char buffer_[1 << 16];
};

}  // namespace rompack
