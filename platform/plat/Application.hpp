#pragma once
// The kit application: its metadata table, its loader, and its one window, which is a platform made by
// the driver's factory from the window attributes. exec runs the window's frame loop.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "plat/Platform.hpp"
#include "plat/Preloader.hpp"
#include "plat/WindowAttributes.hpp"

namespace plat {

class Application {
public:
    using WindowFactory = std::function<std::unique_ptr<Platform>(const WindowAttributes&)>;

    explicit Application(WindowFactory makeWindow);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    std::map<std::string, std::string> meta;
    Preloader preloader;

    // nullptr until createWindow.
    Platform* window() const { return window_.get(); }
    // Throws std::logic_error when there is already a window or the factory makes none, and whatever
    // the factory throws.
    Platform& createWindow(const WindowAttributes& attrs);
    // The window's frame loop; its exit code. Throws std::logic_error without a window.
    int exec();

private:
    WindowFactory makeWindow_;
    std::unique_ptr<Platform> window_;
};

}  // namespace plat
