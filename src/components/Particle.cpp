/*
 * Builds a particle with the default values its fields declare.
 */
#include "components/Particle.hpp"

namespace components {

Particle::Particle() = default;

}  // namespace components
