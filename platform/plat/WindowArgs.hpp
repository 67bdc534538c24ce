#pragma once
// The "--window-NAME=VALUE" command-line options that override the window attributes.
// NAME is matched without case and without dashes ("frame-rate", "frameRate" and "fps" are one option).
// Known names: width, height, x, y, title, frame-rate/fps, resizable, fullscreen, borderless, hidden,
// maximized, minimized, always-on-top, allow-high-dpi, vsync, antialiasing, background, color-depth,
// depth, stencil, hardware. Booleans take true/false, 1/0, yes/no, on/off.
#include <string>
#include <vector>

#include "plat/WindowAttributes.hpp"

namespace plat {

// The frame rates the platforms honour. A frame is paced by a millisecond clock, so at most one a
// millisecond; the slowest keeps a frame period of 1000 s, which every clock and wait can count.
constexpr double kMinFrameRate = 0.001;
constexpr double kMaxFrameRate = 1000;

// Applies every "--window-" option of args, in order, and leaves other arguments alone.
// A malformed option or value changes nothing and yields one message; the result lists them.
std::vector<std::string> applyWindowArgs(const std::vector<std::string>& args, WindowAttributes& attrs);

// The same over main's arguments (argv[0] skipped), printing each message on standard error.
void applyWindowArgs(int argc, const char* const* argv, WindowAttributes& attrs);

}  // namespace plat
