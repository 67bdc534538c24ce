/*
 * Owns a headless platform for its lifetime only when no platform is current already.
 */
#include "rompack/ToolPlatform.hpp"

#include "headless/HeadlessPlatform.hpp"

namespace rompack {

ToolPlatform::ToolPlatform() {
    if (!plat::Platform::current()) own_ = std::make_unique<plat::headless::HeadlessPlatform>();
}

ToolPlatform::~ToolPlatform() = default;

}  // namespace rompack
