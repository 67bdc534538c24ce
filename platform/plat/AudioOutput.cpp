#include "plat/AudioOutput.hpp"

namespace plat {

// Each output makes its own shared channel list when it is constructed.
AudioOutput::AudioOutput() : channels_(std::make_shared<PlayingChannels>()) {}

AudioOutput::~AudioOutput() = default;

}  // namespace plat
