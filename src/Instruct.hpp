#pragma once
// The first screen: how the game is played, and one word to type to go on to the main menu.
#include <functional>
#include <memory>
#include <string>

#include "systems/TypingSystem.hpp"
#include "vek/Scene.hpp"
#include "vek/ecs/Engine.hpp"

class Instruct : public vek::Scene {
public:
    Instruct();

    std::shared_ptr<vek::ecs::Engine> engine;
    std::shared_ptr<systems::TypingSystem> typingSystem;
    // What its word leads to: the main menu of the whole game unless changed before init.
    std::function<std::shared_ptr<vek::Scene>()> nextScene;

    // The engine (word box and typed line), then the hint lines at (16, 32) in the default font.
    void render(vek::display::FrameBuffer& frameBuffer) override;

private:
    void initScene();
};
