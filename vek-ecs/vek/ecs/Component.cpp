/*
 * Gives the abstract component base its out-of-line virtual destructor.
 */
#include "vek/ecs/Component.hpp"

namespace vek::ecs {

Component::~Component() = default;

}  // namespace vek::ecs
