#pragma once
// Reading the packer's text sources: whole files, numbered lines, words.
#include <algorithm>
#include <string>
#include <string_view>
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
// A decimal integer, the whole word; PackError naming `what` otherwise.
long long toInteger(const std::string& word, const std::string& file, int line, std::string_view what);
// A decimal number, the whole word and finite: "nan" and "inf" are refused too.
double toNumber(const std::string& word, const std::string& file, int line, std::string_view what);
// Joins a path given in a source to the folder of that source.
std::string besides(const std::string& sourcePath, const std::string& relative);

// The first of a file's sprites, sounds or animations of that name; nullptr when there is none.
template <class T>
const T* findNamed(const std::vector<T>& all, std::string_view name) {
    const auto it = std::find_if(all.begin(), all.end(), [&](const T& t) { return t.name == name; });
    return it == all.end() ? nullptr : &*it;
}

}  // namespace rompack
