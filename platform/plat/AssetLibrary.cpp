/*
 * fromManifest keeps only the manifest's rootPath, in a new library that is not yet loaded.
 */
#include "plat/AssetLibrary.hpp"

namespace plat {

std::shared_ptr<AssetLibrary> AssetLibrary::fromManifest(const AssetManifest& manifest) {
    auto library = std::make_shared<AssetLibrary>();
    library->rootPath_ = manifest.rootPath;
    return library;
}

}  // namespace plat
