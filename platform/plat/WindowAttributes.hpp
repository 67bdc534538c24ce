#pragma once
// The attribute record a window is created from, and its rendering-context record.
// The defaults are the game's built-in window: "Game", 768 x 720, resizable, 60 frames a second.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace plat {

struct ContextAttributes {
    int antialiasing = 0;
    std::uint32_t background = 0;  // 0xRRGGBB of the stage behind the picture
    int colorDepth = 32;
    bool depth = true;
    bool hardware = true;
    bool stencil = true;
    std::optional<std::string> type;
    bool vsync = false;
};

struct WindowAttributes {
    bool allowHighDPI = false;
    bool alwaysOnTop = false;
    bool borderless = false;
    std::optional<std::string> element;
    double frameRate = 60;  // frames per second
    bool fullscreen = false;
    int height = 720;
    bool hidden = false;
    bool maximized = false;
    bool minimized = false;
    std::map<std::string, std::string> parameters;
    bool resizable = true;
    std::string title = "Game";
    int width = 768;
    std::optional<int> x;  // none: the system places the window
    std::optional<int> y;
    ContextAttributes context;
};

}  // namespace plat
