#pragma once
// The description of one asset library, read from the kit's JSON manifest text: an object whose keys
// "name", "assets", "rootPath", "version", "libraryArgs" and "libraryType" are read, any others skipped.
// Only libraries of no assets are read: "assets" must hold the serialized empty list "ah" (every asset of
// the game lives in its ROM).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct AssetManifest {
    std::optional<std::string> name;
    std::string rootPath;
    int version = 0;
    std::vector<std::string> libraryArgs;
    std::optional<std::string> libraryType;

    // rootPath, when not empty, replaces the one the text gives. Throws std::runtime_error
    // ("Invalid asset manifest: ...") for text that is not such an object, or lists assets.
    static AssetManifest parse(std::string_view text, std::string_view rootPath);
};

}  // namespace plat
