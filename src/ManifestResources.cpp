#include "ManifestResources.hpp"

#include "plat/AssetManifest.hpp"
#include "plat/Assets.hpp"

void ManifestResources::init(const std::map<std::string, std::string>* config) {
    preloadLibraries.clear();
    preloadLibraryNames.clear();
    rootPath.reset();
    if (config) {
        if (const auto it = config->find("rootPath"); it != config->end()) rootPath = it->second;
    }
    if (!rootPath) rootPath = "./";
    const plat::AssetManifest manifest = plat::AssetManifest::parse(manifestText, *rootPath);
    plat::Assets::registerLibrary("default", plat::AssetLibrary::fromManifest(manifest));
    if (auto library = plat::Assets::getLibrary("default")) {
        preloadLibraries.push_back(std::move(library));
    } else {
        preloadLibraryNames.push_back("default");
    }
}
