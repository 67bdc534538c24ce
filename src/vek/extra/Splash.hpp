#pragma once
// The boot scene: the ROM's "vek_logo" sprite centred for one second, then the first scene in its
// place. It replaces itself, so nothing can return to it.
#include <memory>

#include "vek/Scene.hpp"

namespace vek::extra {

class Splash : public Scene {
public:
    static constexpr double kShowSeconds = 1.0;
    static constexpr const char* kLogoSprite = "vek_logo";  // the kernel shows the splash only when the ROM has it

    explicit Splash(std::shared_ptr<Scene> scene);

    std::shared_ptr<Scene> scene;  // shown after the splash

    void render(display::FrameBuffer& frameBuffer) override;
};

}  // namespace vek::extra
