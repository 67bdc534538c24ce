#pragma once
// A library of assets described by a manifest. The libraries the program makes hold no assets, so
// loading one only marks it loaded.
#include <memory>
#include <string>

#include "plat/AssetManifest.hpp"

namespace plat {

class AssetLibrary {
public:
    static std::shared_ptr<AssetLibrary> fromManifest(const AssetManifest& manifest);

    const std::string& rootPath() const { return rootPath_; }
    bool loaded() const { return loaded_; }
    void load() { loaded_ = true; }

private:
    std::string rootPath_;
    bool loaded_ = false;
};

}  // namespace plat
