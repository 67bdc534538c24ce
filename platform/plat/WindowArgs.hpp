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

// Applies every "--window-" option of args, in order, and leaves other arguments alone.
// A malformed option or value changes nothing and yields one message; the result lists them.
std::vector<std::string> applyWindowArgs(const std::vector<std::string>& args, WindowAttributes& attrs);

// The same over main's arguments (argv[0] skipped), printing each message on standard error.
void applyWindowArgs(int argc, const char* const* argv, WindowAttributes& attrs);

}  // namespace plat
