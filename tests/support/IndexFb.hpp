#pragma once
// A recording frame buffer pre-filled with kUntouched, so a written 0 and a skipped pixel read differently.
#include "support/RecordingFrameBuffer.hpp"

namespace support {

inline constexpr int kUntouched = 99;

struct IndexFb : RecordingFrameBuffer {
    IndexFb(int w, int h) : RecordingFrameBuffer(w, h) { clear(kUntouched); }
};

}  // namespace support
