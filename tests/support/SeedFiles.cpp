/*
 * Reads a single output folder from the command line and writes each seed as a binary file in it.
 * Folder creation errors are swallowed, so a folder that cannot be made only shows up when
 * writeSeed fails.
 */
#include "support/SeedFiles.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace support {

std::optional<std::string> seedDir(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output dir>\n", argv[0]);
        return std::nullopt;
    }
    const std::string dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

bool writeSeed(const std::string& dir, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(dir + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream state covers both a failed open and a failed write.
    if (!out) {
        std::fprintf(stderr, "cannot write into %s\n", dir.c_str());
        return false;
    }
    return true;
}

}  // namespace support
