#pragma once
// Key-value storage a BIOS may offer. No backend of this program has one, and nothing calls it yet.
#include <optional>
#include <string>

namespace vek::storage {

class IStorage {
public:
    virtual ~IStorage() = default;
    virtual void put(const std::string& key, const std::string& value) = 0;
    virtual std::optional<std::string> get(const std::string& key) = 0;
    virtual std::optional<std::string> getString(const std::string& key) = 0;
    virtual std::optional<int> getInt(const std::string& key) = 0;
    virtual std::optional<double> getFloat(const std::string& key) = 0;
};

}  // namespace vek::storage
