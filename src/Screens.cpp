/*
 * Builds each scene and gives it the factory of the scene it leads to, closing the cycle from main
 * menu to game to game over and back to the main menu.
 */
#include "Screens.hpp"

#include "Game.hpp"
#include "GameOver.hpp"
#include "MainMenu.hpp"

namespace screens {

std::shared_ptr<vek::Scene> mainMenu() {
    auto menu = std::make_shared<MainMenu>();
    menu->playScene = game;
    return menu;
}

std::shared_ptr<vek::Scene> game() {
    auto g = std::make_shared<Game>();
    g->gameOverScene = gameOver;
    return g;
}

std::shared_ptr<vek::Scene> gameOver() {
    auto over = std::make_shared<GameOver>();
    over->menuScene = mainMenu;
    return over;
}

}  // namespace screens
