#pragma once
// The pointer in frame-buffer pixels and its button events.
#include <functional>
#include <utility>

#include "vek/events/Emitter.hpp"
#include "vek/input/MouseButton.hpp"
#include "vek/input/MouseEvent.hpp"

namespace vek::input {

class Mouse : public events::Emitter<MouseEvent> {
public:
    // The frame buffer's width and height, read at each move (the screen may not exist yet at boot).
    using ScreenSize = std::function<std::pair<int, int>()>;

    explicit Mouse(ScreenSize screenSize);

    bool enabled = true;  // for users of the mouse; the framework never reads it
    int x = 0;
    int y = 0;

    // Wraps into the frame buffer and stores; emits nothing. Throws "Mod by 0 Error." on an empty screen.
    void moveTo(int x, int y);
    // Report the point as given; the stored position does not move.
    void push(MouseButton button, int x, int y);
    void release(MouseButton button, int x, int y);

private:
    ScreenSize screenSize_;
};

}  // namespace vek::input
