#pragma once
// The Main the application puts on the stage: on the root clip first, so Main boots while on the stage,
// then told "addedToStage".
#include <filesystem>
#include <memory>

#include "Main.hpp"

namespace plat {
class DisplayObjectContainer;
}

class DocumentClass : public Main {
public:
    // Adds the new object to root, boots it (Main::boot with the program's folder), then dispatches
    // "addedToStage" on it, not bubbling, not cancelable. Throws whatever the boot throws.
    // A factory, not a constructor: the root clip must hold the object before it boots.
    static std::shared_ptr<DocumentClass> create(const std::shared_ptr<plat::DisplayObjectContainer>& root,
                                                 const std::filesystem::path& programDir);

    ~DocumentClass() override;

private:
    DocumentClass();
};
