#pragma once
// The pause menu over a game: back to the game (its word or Escape) or quit. A fresh one is made on
// every Escape, so nothing typed here survives.
#include <memory>

#include "systems/TypingSystem.hpp"
#include "vek/Scene.hpp"
#include "vek/ecs/Engine.hpp"

class Pause : public vek::Scene {
public:
    Pause();

    std::shared_ptr<vek::ecs::Engine> engine;
    std::shared_ptr<systems::TypingSystem> typingSystem;

private:
    void initScene();
};
