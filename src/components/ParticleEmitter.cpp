/*
 * Configures a particle emitter. Each setter stores a pair of bounds and copies the first value
 * into the second when no second is given. For example, radius(4) sets both radiusMin and
 * radiusMax to 4, while speed(2, 8) sets 2 and 8.
 */
#include "components/ParticleEmitter.hpp"

namespace components {

ParticleEmitter::ParticleEmitter() = default;

void ParticleEmitter::perEmit(int from, std::optional<int> to) {
    perEmitFrom = from;
    perEmitTo = to.value_or(from);
}

void ParticleEmitter::radius(double min, std::optional<double> max) {
    radiusMin = min;
    radiusMax = max.value_or(min);
}

void ParticleEmitter::size(double from, std::optional<double> to) {
    sizeFrom = from;
    sizeTo = to.value_or(from);
}

void ParticleEmitter::speed(double from, std::optional<double> to) {
    speedFrom = from;
    speedTo = to.value_or(from);
}

}  // namespace components
