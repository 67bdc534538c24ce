#pragma once
// The root of the display list: the window's drawing area and the events the platform delivers.
// Every listener runs on the main thread, between frames.
#include <exception>

#include "plat/DisplayObjectContainer.hpp"
#include "plat/Events.hpp"
#include "plat/Listeners.hpp"

namespace plat {

class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height);
    ~Stage() override;

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // Drivers call this when the window changes, then dispatch resize. Negative sizes become 0.
    void setSize(int width, int height);

    // Whether the window was made full screen; the platform sets it from the window attributes.
    bool isFullScreen() const { return fullScreen_; }
    void setFullScreen(bool on) { fullScreen_ = on; }

    // Runs fn, one of the stage's own dispatches (or the program's start on the stage): a std::exception
    // from it goes to handleError. Other thrown values pass on untouched.
    // A template: a std::function would allocate for every event the drivers pass through here.
    template <class Fn>
    void guard(Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            handleError(e);
        }
    }
    // For use inside a catch block only: dispatches uncaughtError, writes the error's text on standard
    // output, then throws the error on.
    [[noreturn]] void handleError(const std::exception& error);

    Listeners<> enterFrame;
    Listeners<const KeyboardEvent&> keyDown;
    Listeners<const KeyboardEvent&> keyUp;
    Listeners<const TextEvent&> textInput;
    Listeners<const MouseEvent&> mouseMove;  // the primary button only, for the three mouse lists
    Listeners<const MouseEvent&> mouseDown;
    Listeners<const MouseEvent&> mouseUp;
    Listeners<> resize;
    Listeners<const FullScreenEvent&> fullScreen;
    Listeners<const UncaughtErrorEvent&> uncaughtError;

private:
    int width_;
    int height_;
    bool fullScreen_ = false;
};

}  // namespace plat
