#pragma once
// Reading the packer's text sources: whole files, words, numbers.
#include <sys/types.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vek/tools/ByteReader.hpp"
#include "vek/tools/RegularFile.hpp"

namespace rompack {

// A file as the pack opened it: the same device and inode is the same file, by whatever name or link.
struct FileIdentity {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;

    std::pair<dev_t, ino_t> key() const { return {device, inode}; }
};

// A source open for reading, known by what it is before its bytes are read. PackError, with the
// system's reason, when it cannot be opened (a directory too) and when it is not a regular file (a FIFO
// or a device is refused unread, without waiting on it).
class SourceFile {
public:
    explicit SourceFile(const std::string& path);

    // Taken from the open file, so it is the file that is read.
    const FileIdentity& identity() const { return identity_; }
    // Its bytes; PackError when they cannot be read, and when they are more than a ROM image may hold.
    vek::Bytes read();

private:
    FileIdentity identity_;
    std::unique_ptr<vek::tools::RegularFile> file_;
};

// The bytes as text, in place.
inline std::string_view asText(const vek::Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
// vek::Error "cannot write OUT: it is the same file as the source SRC" when `output` is any of
// `sources`, links followed; nothing there, or another file, passes.
void refuseToOverwrite(const std::string& output, const std::vector<FileIdentity>& sources);
// Split on runs of spaces and tabs, as views of the line. At most kMostWords: every form of a source
// line has fewer, so a count check still refuses a longer line, and a line of a million words costs
// no more than one of a few.
constexpr std::size_t kMostWords = 16;
// Held in place, so splitting a line allocates nothing.
class Words {
public:
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::string_view operator[](std::size_t i) const { return words_[i]; }
    void push_back(std::string_view word) { words_[count_++] = word; }

private:
    std::array<std::string_view, kMostWords> words_{};
    std::size_t count_ = 0;
};
Words words(std::string_view line);
// The first word of a line, without splitting the rest.
std::string_view firstWord(std::string_view line);

// A decimal integer, the whole word; PackError naming `what` otherwise, also for one past long long.
long long toInteger(std::string_view word, const std::string& file, int line, std::string_view what);
// A decimal number, the whole word and finite: "nan" and "inf" are refused too.
double toNumber(std::string_view word, const std::string& file, int line, std::string_view what);
// Whether the bytes are UTF-8, strictly: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8(std::string_view bytes);

// Joins a path given in a source to the folder of that source, as written: a ".." after a link is left
// for the system to resolve, so the file named is the one the system opens.
std::string besides(const std::string& sourcePath, std::string_view relative);

}  // namespace rompack
