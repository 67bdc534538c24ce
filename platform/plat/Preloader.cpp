/*
 * Loads the directly added libraries first, then each named one looked up in Assets, dispatching
 * onProgress with a running count over the combined total after each load, then marks itself
 * complete and dispatches onComplete.
 */
#include "plat/Preloader.hpp"

#include <stdexcept>
#include <utility>

#include "plat/Assets.hpp"

namespace plat {

void Preloader::addLibrary(std::shared_ptr<AssetLibrary> library) {
    if (library) libraries_.push_back(std::move(library));
}

void Preloader::addLibraryName(const std::string& name) { names_.push_back(name); }

void Preloader::load() {
    if (complete_) return;
    const int total = static_cast<int>(libraries_.size() + names_.size());
    int loaded = 0;
    for (const auto& library : libraries_) {
        library->load();
        onProgress.dispatch(++loaded, total);
    }
    for (const std::string& name : names_) {
        const auto library = Assets::getLibrary(name);
        // Throwing here leaves complete_ false, so a later load starts again from the first
        // library.
        if (!library) throw std::runtime_error("No asset library named \"" + name + "\"");
        library->load();
        onProgress.dispatch(++loaded, total);
    }
    complete_ = true;
    onComplete.dispatch();
}

}  // namespace plat
