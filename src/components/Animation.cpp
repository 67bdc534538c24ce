/*
 * Holds the name of the animation to play, set at construction.
 */
#include "components/Animation.hpp"

namespace components {

Animation::Animation(std::string current) : current(std::move(current)) {}

}  // namespace components
