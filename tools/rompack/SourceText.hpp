#pragma once
// Reading the packer's text sources: whole files, numbered lines, words.
#include <string>
#include <string_view>
#include <vector>

#include "vek/tools/ByteReader.hpp"

namespace rompack {

struct SourceLine {
    int number;        // 1-based
    std::string text;  // trimmed, without the line end
};

// The file's bytes; PackError when it cannot be read.
vek::Bytes readFile(const std::string& path);
// Lines split on LF, a CR before it dropped; comments and blank lines are skipped.
// A comment is a line of "#" alone or "# " and text, so grid rows may start with a '#' pixel.
std::vector<SourceLine> readSourceLines(const std::string& path);
// Split on runs of spaces and tabs.
std::vector<std::string> words(std::string_view line);
// A decimal integer, the whole word; PackError naming `what` otherwise.
long long toInteger(const std::string& word, const std::string& file, int line, std::string_view what);
double toNumber(const std::string& word, const std::string& file, int line, std::string_view what);
// Joins a path given in a source to the folder of that source.
std::string besides(const std::string& sourcePath, const std::string& relative);

}  // namespace rompack
