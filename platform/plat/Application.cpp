/*
 * Holds at most one window, made on demand by the stored factory; createWindow has to succeed
 * before exec can run that window's frame loop, and a second createWindow throws.
 */
#include "plat/Application.hpp"

#include <stdexcept>
#include <utility>

namespace plat {

Application::Application(WindowFactory makeWindow) : makeWindow_(std::move(makeWindow)) {}

Application::~Application() = default;

Platform& Application::createWindow(const WindowAttributes& attrs) {
    if (window_) throw std::logic_error("The application has a window already");
    // With no factory, window_ stays null and the next line throws, just as when the factory
    // returns null.
    if (makeWindow_) window_ = makeWindow_(attrs);
    if (!window_) throw std::logic_error("No window was made");
    return *window_;
}

int Application::exec() {
    if (!window_) throw std::logic_error("The application has no window to run");
    return window_->run({});
}

}  // namespace plat
