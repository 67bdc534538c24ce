#pragma once
// The developer console as a plug-in: typing the backquote swaps the console scene in over whatever
// is current, and the next backquote returns to it.
#include <memory>

#include "vek/features/Feature.hpp"

namespace vek::features::devtools::console {

class Console;
class ConsoleScene;

class ConsoleFeature : public Feature, public std::enable_shared_from_this<ConsoleFeature> {
public:
    static constexpr const char* kClassName = "vek.features.devtools.console.ConsoleFeature";

    ConsoleFeature() = default;

    bool shown = false;  // set by the last toggle and not yet popped
    VEK* vek = nullptr;  // not owning: the kernel owns its features
    std::shared_ptr<ConsoleScene> consoleScene;
    std::shared_ptr<Console> console;

    // Builds the console, registers the standard commands and watches the keyboard for the backquote.
    // The feature must be owned by a shared_ptr, as the kernel owns it.
    void enable(VEK& vek) override;
    // Shows the console, or returns to the scene it covered.
    void toggle();
};

}  // namespace vek::features::devtools::console
