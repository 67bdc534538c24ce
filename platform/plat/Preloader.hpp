#pragma once
// The application's loader: loads the libraries and library names added to it, reporting progress as
// (loaded, total) after each, then completes. Everything happens inside load(): the libraries the
// program makes hold no assets, so nothing waits.
#include <memory>
#include <string>
#include <vector>

#include "plat/AssetLibrary.hpp"
#include "plat/Listeners.hpp"

namespace plat {

class Preloader {
public:
    void addLibrary(std::shared_ptr<AssetLibrary> library);
    // A library registered under this name by the time load() runs.
    void addLibraryName(const std::string& name);

    // Throws std::runtime_error for a name no library is registered under. Once complete, does nothing.
    void load();
    bool complete() const { return complete_; }

    Listeners<int, int> onProgress;
    Listeners<> onComplete;

private:
    std::vector<std::shared_ptr<AssetLibrary>> libraries_;
    std::vector<std::string> names_;
    bool complete_ = false;
};

}  // namespace plat
