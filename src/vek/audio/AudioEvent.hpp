#pragma once

namespace vek::audio {

// The one thing a channel reports: it has stopped.
enum class AudioEvent { ENDED = 0 };

}  // namespace vek::audio
