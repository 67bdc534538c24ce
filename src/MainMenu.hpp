#pragma once
// The main menu: the logo and two words, one to start a new game and one to quit.
#include <functional>
#include <memory>

#include "systems/TypingSystem.hpp"
#include "vek/Scene.hpp"
#include "vek/ecs/Engine.hpp"

class MainMenu : public vek::Scene {
public:
    // The engine joins the update and render lists at once; its systems come with init.
    MainMenu();

    std::shared_ptr<vek::ecs::Engine> engine;
    std::shared_ptr<systems::TypingSystem> typingSystem;
    // The scene its play word starts, set before init; without one the word only traces.
    std::function<std::shared_ptr<vek::Scene>()> playScene;

private:
    void initScene();
};
