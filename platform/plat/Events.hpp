#pragma once
// What the stage hands its listeners.
#include <exception>
#include <string>

namespace plat {

// A plain event of a display object, such as "addedToStage".
struct Event {
    std::string type;
    bool bubbles = false;
    bool cancelable = false;
};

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

struct FullScreenEvent {
    bool fullScreen = false;
    bool interactive = false;
};

// An error that left one of the stage's own event dispatches.
struct UncaughtErrorEvent {
    const std::exception& error;
};

}  // namespace plat
