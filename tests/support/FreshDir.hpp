#pragma once
// A folder of a test's own, made fresh under the system's temporary folder and removed with all it holds,
// so two runs at once never share one.
#include <filesystem>
#include <string>

namespace support {

class FreshDir {
public:
    // Named prefix_ and six random characters; throws std::runtime_error when it cannot be made.
    explicit FreshDir(const std::string& prefix);
    ~FreshDir();
    FreshDir(const FreshDir&) = delete;
    FreshDir& operator=(const FreshDir&) = delete;

    // The folder, with no link in its path.
    const std::filesystem::path& dir() const { return dir_; }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // The whole file, or "" when there is none.
    std::string text(const std::string& name) const;
    // Makes the folders on the way.
    void write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path dir_;
};

}  // namespace support
