/*
 * Makes a unique temporary folder with mkdtemp, resolves its real path, and removes it recursively
 * on destruction. text and write read and write whole files inside it in binary mode.
 */
#include "support/FreshDir.hpp"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace support {

FreshDir::FreshDir(const std::string& prefix) {
    std::string name = (fs::temp_directory_path() / (prefix + "_XXXXXX")).string();
    // mkdtemp fills in the trailing XXXXXX in place, so name then holds the folder actually made.
    if (!::mkdtemp(name.data())) throw std::runtime_error("Cannot make " + name + ": " + std::strerror(errno));
    dir_ = fs::canonical(name);
}

FreshDir::~FreshDir() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

std::string FreshDir::text(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    // A missing file leaves the stream failed, so the range is empty and "" is returned.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void FreshDir::write(const std::string& name, const std::string& bytes) const {
    fs::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
}

}  // namespace support
