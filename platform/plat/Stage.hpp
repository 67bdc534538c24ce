#pragma once
// The root of the display list: the window's drawing area and the events the platform delivers.
// Every listener runs on the main thread, between frames.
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

    Listeners<> enterFrame;
    Listeners<const KeyboardEvent&> keyDown;
    Listeners<const KeyboardEvent&> keyUp;
    Listeners<const TextEvent&> textInput;
    Listeners<const MouseEvent&> mouseMove;  // the primary button only, for the three mouse lists
    Listeners<const MouseEvent&> mouseDown;
    Listeners<const MouseEvent&> mouseUp;
    Listeners<> resize;

private:
    int width_;
    int height_;
};

}  // namespace plat
