#include "plat/AudioOutput.hpp"

namespace plat {

AudioOutput::~AudioOutput() = default;

}  // namespace plat
