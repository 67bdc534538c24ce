/*
 * Builds the default asset library from the embedded manifest text and registers it. Each call
 * starts the loader lists afresh.
 */
#include "ManifestResources.hpp"

#include <string>

#include "plat/AssetManifest.hpp"
#include "plat/Assets.hpp"

void ManifestResources::init(const std::map<std::string, std::string>* config) {
    preloadLibraries.clear();
    preloadLibraryNames.clear();
    std::string root = "./";
    if (config) {
        if (const auto it = config->find("rootPath"); it != config->end()) root = it->second;
    }
    rootPath = root;
    const plat::AssetManifest manifest = plat::AssetManifest::parse(manifestText, root);
    auto library = plat::AssetLibrary::fromManifest(manifest);
    // The library is registered under "default", then listed as preloaded; preloadLibraryNames
    // stays empty.
    plat::Assets::registerLibrary("default", library);
    preloadLibraries.push_back(std::move(library));
}
