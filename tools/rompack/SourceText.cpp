/*
 * Opens the packer's sources and reads their bytes, capped at what a ROM may hold, and splits
 * their lines into words and numbers that must fill the whole word. A SourceFile is built first
 * and records the file's device and inode before read is called. Those identities can then go to
 * refuseToOverwrite before the output is written. Parse failures go out as PackError with the file
 * and line, and other read failures with the path alone.
 */
#include "rompack/SourceText.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include <utf8proc.h>

#include "plat/Printable.hpp"
#include "rompack/PackError.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/tools/RegularFile.hpp"

namespace rompack {

SourceFile::SourceFile(const std::string& path) {
    try {
        file_ = std::make_unique<vek::tools::RegularFile>(path);
    } catch (const vek::Error& e) {
        throw PackError(path, std::string("cannot be read: ") + e.what());
    }
    // Device and inode come from the already-open file, so the identity belongs to the bytes that
    // read() returns, whatever the path names later.
    identity_ = {path, static_cast<dev_t>(file_->id().device), static_cast<ino_t>(file_->id().inode)};
}

vek::Bytes SourceFile::read() {
    constexpr std::size_t kLimit = vek::rom::Rom::kMaxInflatedBytes;
    const std::string& path = identity_.path;
    // The size first: nothing larger fits a ROM, so no memory is spent on it.
    if (file_->size() > kLimit)
        throw PackError(
            path, 0,
            "holds " + std::to_string(file_->size()) + " bytes, over the reader's limit of " + std::to_string(kLimit));
    vek::Bytes out;
    try {
        // Read failures become a PackError naming the path, so the message says which source
        // failed.
        out = file_->readAll(kLimit);
    } catch (const vek::Error& e) {
        throw PackError(path, std::string("cannot be read: ") + e.what());
    }
    // The file may grow while it is read.
    if (out.size() > kLimit)
        throw PackError(path, "holds more than the reader's limit of " + std::to_string(kLimit) + " bytes");
    return out;
}

void refuseToOverwrite(const std::string& output, const std::vector<FileIdentity>& sources) {
    struct stat st {};
    if (::stat(output.c_str(), &st) != 0) return;  // nothing there yet: the write names any other failure
    for (const FileIdentity& source : sources)
        if (source.device == st.st_dev && source.inode == st.st_ino)
            throw vek::Error("cannot write " + plat::printable(output) + ": it is the same file as the source " +
                             plat::printable(source.path));
}

std::string_view firstWord(std::string_view line) {
    // A line of only spaces and tabs, or an empty one, gives an empty word.
    const std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos) return {};
    // When the word runs to the line's end, find_first_of gives npos, and substr clamps the length
    // to what is left. Example: in "  tone 0 1", i is 2 and the next blank is at 6, so the word is
    // "tone".
    return line.substr(i, line.find_first_of(" \t", i) - i);
}

Words words(std::string_view line) {
    Words out;
    std::size_t i = 0;
    // The loop stops at kMostWords words, so the rest of a longer line is never scanned and
    // push_back cannot pass the fixed array.
    while (i < line.size() && out.size() < kMostWords) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        // j equals i only when blanks run to the end of the line, so no empty word is stored.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

long long toInteger(std::string_view word, const std::string& file, int line, std::string_view what) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    // Digits past long long are a number all the same: refused for their size, never cut to fit.
    if (ec == std::errc::result_out_of_range && end == word.data() + word.size())
        throw PackError(file, line, plat::printable(what) + " " + std::string(word) + " is out of range");
    // A leading '+', a space, "12x" or an empty word either fails outright or stops before the
    // end.
    if (ec != std::errc() || end != word.data() + word.size())
        throw PackError(file, line,
                        plat::printable(what) + " must be a whole number, not \"" + plat::printable(word) + "\"");
    return v;
}

double toNumber(std::string_view word, const std::string& file, int line, std::string_view what) {
    double v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    // An out-of-range double also lands here, reported as not a number.
    if (ec != std::errc() || end != word.data() + word.size())
        throw PackError(file, line, std::string(what) + " must be a number, not \"" + plat::printable(word) + "\"");
    // from_chars reads "nan" and "inf", which every range check would let through.
    if (!std::isfinite(v))
        throw PackError(file, line,
                        std::string(what) + " must be a finite number, not \"" + plat::printable(word) + "\"");
    return v;
}

bool isUtf8(std::string_view bytes) {
    const auto* at = reinterpret_cast<const utf8proc_uint8_t*>(bytes.data());
    auto left = static_cast<utf8proc_ssize_t>(bytes.size());
    while (left > 0) {
        utf8proc_int32_t cp = -1;
        const utf8proc_ssize_t n = utf8proc_iterate(at, left, &cp);
        // A return of zero or less is utf8proc's error for a bad sequence, and it fails the whole
        // text. An empty text never enters the loop and counts as UTF-8.
        if (n <= 0) return false;
        at += n;
        left -= n;
    }
    return true;
}

std::string besides(const std::string& sourcePath, std::string_view relative) {
    const std::filesystem::path rel(relative);
    // An absolute path is used as written, whatever folder the source is in.
    if (rel.is_absolute()) return std::string(relative);
    // Not normalised: "lnk/../q.txt" is q.txt beside what lnk points at, as the system opens it.
    return (std::filesystem::path(sourcePath).parent_path() / rel).string();
}

}  // namespace rompack
