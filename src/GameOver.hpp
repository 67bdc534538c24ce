#pragma once
// The death screen: plays "hurt" and "died" and goes to a new main menu when "died" ends. Keys do
// nothing here.
#include "vek/Scene.hpp"

class GameOver : public vek::Scene {
public:
    GameOver();

    // Clears and draws the text itself; the lists are not drawn.
    void render(vek::display::FrameBuffer& frameBuffer) override;

private:
    void initScene();
};
