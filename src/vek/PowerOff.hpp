#pragma once
// Thrown by VEK::poweroff and caught only at the program's top level, which returns its code.
// Not a std::exception, so no error guard on the way mistakes it for a failure.

namespace vek {

struct PowerOff {
    int code = 0;
};

}  // namespace vek
