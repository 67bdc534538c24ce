#pragma once
// The death screen: plays "hurt" and "died" and goes to a new main menu when "died" ends. Keys do
// nothing here.
#include <functional>
#include <memory>

#include "vek/Scene.hpp"

class GameOver : public vek::Scene {
public:
    GameOver();

    // The scene that follows once "died" ends: a plain main menu unless set before init.
    std::function<std::shared_ptr<vek::Scene>()> menuScene;

    // Clears and draws the text itself; the lists are not drawn.
    void render(vek::display::FrameBuffer& frameBuffer) override;

private:
    void initScene();
};
