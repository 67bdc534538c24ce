#pragma once
// The pause menu over a game: back to the game (its word, or Escape pressed again after a key-up) or
// quit. A fresh one is made on every pause, so nothing typed here survives.
#include <memory>

#include "FreshPress.hpp"
#include "systems/TypingSystem.hpp"
#include "vek/Scene.hpp"
#include "vek/ecs/Engine.hpp"
#include "vek/input/Key.hpp"

class Pause : public vek::Scene {
public:
    Pause();

    std::shared_ptr<vek::ecs::Engine> engine;
    std::shared_ptr<systems::TypingSystem> typingSystem;

private:
    void initScene();

    FreshPress escape_{vek::input::Key::ESCAPE};
};
