#pragma once
// Makes particle entities around its entity's position at intervals: explosions, puffs, trails, dust.
#include <numbers>
#include <optional>
#include <vector>

#include "vek/ecs/Component.hpp"

namespace components {

class ParticleEmitter : public vek::ecs::Component {
    VEK_ECS_CLASS("components.ParticleEmitter")

    ParticleEmitter();

    // Each takes a first value and an optional second that defaults to the first.
    void perEmit(int from, std::optional<int> to = std::nullopt);
    void radius(double min, std::optional<double> max = std::nullopt);
    void size(double from, std::optional<double> to = std::nullopt);
    void speed(double from, std::optional<double> to = std::nullopt);

    int perEmitFrom = 1;
    int perEmitTo = 1;  // exclusive
    std::vector<int> colors = {8};
    double emitTimeout = 1.0;  // s
    double ttlMin = 1.0;       // s
    double ttlMax = 2.0;       // s
    double radiusMin = 0;      // px from the emitter
    double radiusMax = 0;
    double sizeFrom = 1.0;  // disc radius, px
    double sizeTo = 1.0;
    double speedFrom = 1.0;  // px/s
    double speedTo = 1.0;
    double time = 0;       // to the next emission; 0 or less emits now
    int count = -1;        // emissions left; -1 endless
    double angleFrom = 0;  // rad, from +x towards +y
    double angleTo = 2 * std::numbers::pi;
};

}  // namespace components
