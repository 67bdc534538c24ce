#pragma once
// What the stage hands its listeners.
#include <string>

namespace plat {

struct KeyboardEvent {
    int keyCode = 0;  // the kit's key code (plat/Keyboard.hpp)
};

struct TextEvent {
    std::string text;  // UTF-8, possibly several characters
};

// Listeners sit on the stage, so local and stage coordinates are the same point.
struct MouseEvent {
    double localX = 0;
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
};

}  // namespace plat
