/*
 * Out-of-line defaulted constructor and destructor for the scene container.
 */
#include "plat/Sprite.hpp"

namespace plat {

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

}  // namespace plat
