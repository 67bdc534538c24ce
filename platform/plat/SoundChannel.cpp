/*
 * Out-of-line virtual destructor for the abstract sound channel base.
 */
#include "plat/SoundChannel.hpp"

namespace plat {

SoundChannel::~SoundChannel() = default;

}  // namespace plat
