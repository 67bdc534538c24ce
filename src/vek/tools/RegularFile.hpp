#pragma once
// A file opened for reading only when it is a regular file: opened without blocking, so a FIFO with no
// writer cannot hold the caller, and checked once opened, so a device or a folder is never read.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "vek/tools/ByteReader.hpp"

namespace vek::tools {

class RegularFile {
public:
    // Throws vek::Error whose text is the reason alone ("No such file or directory", "Is a directory",
    // "not a regular file"): callers put the path in front in their own words.
    explicit RegularFile(const std::filesystem::path& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // The file opened, by what it is: the same device and inode is the same file, by whatever name.
    struct Id {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
    };

    // As it was when opened.
    std::uint64_t size() const { return size_; }
    Id id() const { return id_; }
    // Reads to the end, at most limit + 1 bytes, so a caller can tell a file that grew past its limit.
    // One buffer, made at the file's size. Throws vek::Error with the system's reason.
    Bytes readAll(std::size_t limit);
    // Reads what comes next into `into`, as much as one read gives: 0 at the end. Throws vek::Error with
    // the system's reason.
    std::size_t readSome(std::span<std::uint8_t> into);

private:
    int fd_;
    std::uint64_t size_ = 0;
    Id id_;
};

}  // namespace vek::tools
