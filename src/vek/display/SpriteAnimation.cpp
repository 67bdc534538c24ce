#include "vek/display/SpriteAnimation.hpp"
