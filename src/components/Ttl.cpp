/*
 * Sets the lifetime in seconds; the entity's age starts at zero.
 */
#include "components/Ttl.hpp"

namespace components {

Ttl::Ttl(double ttl) : ttl(ttl) {}

}  // namespace components
