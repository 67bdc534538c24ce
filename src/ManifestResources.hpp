#pragma once
// The program's asset library: the kit wants one, though every game asset lives in "rom.bin". init
// registers the empty library "default" and lists it for the loader.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plat/AssetLibrary.hpp"

class ManifestResources {
public:
    // A library with no assets, in the kit's manifest form.
    static constexpr std::string_view manifestText =
        R"({"name":null,"assets":"ah","rootPath":null,"version":2,"libraryArgs":[],"libraryType":null})";

    // What the loader is given: libraries found after registration, and names of those that were not.
    static inline std::vector<std::shared_ptr<plat::AssetLibrary>> preloadLibraries;
    static inline std::vector<std::string> preloadLibraryNames;
    static inline std::optional<std::string> rootPath;

    // Starts the lists afresh; rootPath is the record's "rootPath" field when it has one, else "./".
    // Throws what the manifest parser throws.
    static void init(const std::map<std::string, std::string>* config = nullptr);
};
