/*
 * Out-of-line defaulted constructor and destructor for the one-frame root clip.
 */
#include "plat/MovieClip.hpp"

namespace plat {

MovieClip::MovieClip() = default;
MovieClip::~MovieClip() = default;

}  // namespace plat
