/*
 * Defines the stream interface's virtual destructor out of line.
 */
#include "vek/audio/IAudioStream.hpp"

namespace vek::audio {

IAudioStream::~IAudioStream() = default;

}  // namespace vek::audio
