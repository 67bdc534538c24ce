/*
 * Keeps one map from name to library for the whole run, created on first use inside libraries().
 * Registering a library replaces any library of that name, registering null erases the name, and a
 * lookup returns a shared pointer or nullptr.
 */
#include "plat/Assets.hpp"

#include <map>
#include <utility>

namespace plat {

namespace {
std::map<std::string, std::shared_ptr<AssetLibrary>>& libraries() {
    static std::map<std::string, std::shared_ptr<AssetLibrary>> byName;
    return byName;
}
}  // namespace

void Assets::registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library) {
    if (library) {
        libraries()[name] = std::move(library);
    } else {
        libraries().erase(name);
    }
}

std::shared_ptr<AssetLibrary> Assets::getLibrary(const std::string& name) {
    const auto it = libraries().find(name);
    return it == libraries().end() ? nullptr : it->second;
}

}  // namespace plat
