#pragma once
// The asset libraries of the program, registered by name for its whole run.
#include <memory>
#include <string>

#include "plat/AssetLibrary.hpp"

namespace plat {

class Assets {
public:
    // Replaces a library of the same name; a null library removes the name.
    static void registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library);
    // nullptr when no library has that name.
    static std::shared_ptr<AssetLibrary> getLibrary(const std::string& name);
};

}  // namespace plat
