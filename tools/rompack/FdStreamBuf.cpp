/*
 * Buffers output for a file descriptor in a 64 KiB put area and empties it with write() on
 * overflow or sync. It retries interrupted and short writes, and keeps the errno of the first
 * failure for error().
 */
#include "rompack/FdStreamBuf.hpp"

#include <unistd.h>

#include <cerrno>

namespace rompack {

FdStreamBuf::FdStreamBuf(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }

bool FdStreamBuf::drain() {
    // The loop stops at the first error, so after one failure every later drain writes nothing and
    // reports false.
    for (const char* at = pbase(); error_ == 0 && at < pptr();) {
        const ssize_t n = ::write(fd_, at, static_cast<std::size_t>(pptr() - at));
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as EIO; otherwise the loop would spin forever.
        if (n < 0)
            error_ = errno;
        else if (n == 0)
            error_ = EIO;
        else
            at += n;
    }
    // The put area is reset even after a failure, so unwritten bytes are dropped and overflow has
    // room for its char.
    setp(buffer_, buffer_ + sizeof buffer_);
    return error_ == 0;
}

FdStreamBuf::int_type FdStreamBuf::overflow(int_type c) {
    if (!drain()) return traits_type::eof();
    // Passing eof asks only for a flush, and not_eof reports success.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

// A result of -1 makes a flush of the stream set badbit.
int FdStreamBuf::sync() { return drain() ? 0 : -1; }

}  // namespace rompack
