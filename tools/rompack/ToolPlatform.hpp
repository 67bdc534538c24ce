#pragma once
// The platform the game's sounds are made for, while the tool starts the game on a ROM: the one that runs,
// or, when none does, one with no window and no sound device, for as long as this lives.
#include <memory>

namespace plat {
class Platform;
}

namespace rompack {

class ToolPlatform {
public:
    ToolPlatform();
    ~ToolPlatform();
    ToolPlatform(const ToolPlatform&) = delete;
    ToolPlatform& operator=(const ToolPlatform&) = delete;

private:
    std::unique_ptr<plat::Platform> own_;
};

}  // namespace rompack
