#pragma once
// Reading the packer's text sources: whole files, numbered lines, words.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vek/tools/ByteReader.hpp"

namespace rompack {

struct SourceLine {
    int number;        // 1-based
    std::string text;  // trimmed, without the line end
};

// The file's bytes; PackError, with the system's reason, when it cannot be read (a directory too),
// when it is not a regular file (a FIFO or a device is refused unread, without waiting on it), and
// when it is larger than a ROM image may be.
vek::Bytes readFile(const std::string& path);
// Lines split on LF, a CR before it dropped; comments and blank lines are skipped.
// A comment is a line whose '#' is followed by a space or a tab ("# note"). Any other line that starts
// with '#', a lone "#" too, is data, so every grid row can be written, even a single '#' pixel.
std::vector<SourceLine> readSourceLines(const std::string& path);
// Split on runs of spaces and tabs.
std::vector<std::string> words(std::string_view line);
// A decimal integer, the whole word; PackError naming `what` otherwise, also for one past long long.
long long toInteger(const std::string& word, const std::string& file, int line, std::string_view what);
// A decimal number, the whole word and finite: "nan" and "inf" are refused too.
double toNumber(const std::string& word, const std::string& file, int line, std::string_view what);
// Whether the bytes are UTF-8, strictly: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8(std::string_view bytes);
// A name, a path or a quoted word of a source fit for a message: the one escaping rule of the listing.
std::string shown(std::string_view text);
// Joins a path given in a source to the folder of that source.
std::string besides(const std::string& sourcePath, const std::string& relative);

// A file's sprites or sounds, with the first of each name indexed: a manifest of many chunks from one
// file finds each in constant time.
template <class T>
class NamedList {
public:
    explicit NamedList(std::vector<T> items) : all_(std::move(items)) {
        for (std::size_t i = 0; i < all_.size(); ++i) index_.try_emplace(all_[i].name, i);
    }
    // nullptr when there is none.
    const T* find(const std::string& name) const {
        const auto it = index_.find(name);
        return it == index_.end() ? nullptr : &all_[it->second];
    }

private:
    std::vector<T> all_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace rompack
