#pragma once
// How the screens lead to each other, in the one place that names them all: each scene only holds
// factories for the scenes it goes on to, so no scene includes the one that leads back to it.
#include <memory>

#include "vek/Scene.hpp"

namespace screens {

// The main menu; its play word starts game().
std::shared_ptr<vek::Scene> mainMenu();
// A new game; lost, it goes on to gameOver().
std::shared_ptr<vek::Scene> game();
// The death screen; it goes on to mainMenu().
std::shared_ptr<vek::Scene> gameOver();

}  // namespace screens
