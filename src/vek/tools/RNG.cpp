#include "vek/tools/RNG.hpp"

#include <cmath>
#include <random>
#include <utility>

namespace vek::tools {

namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}
RNG::Source& platformSource() {
    static RNG::Source s;
    return s;
}
}  // namespace

RNG::Source RNG::rnd = [] { return RNG::platformRandom(); };

double RNG::platformRandom() {
    if (const Source s = platformSource()) return s();
    // 53 random bits scaled by 2^-53: at most 1 - 2^-53, never 1.0 (unlike some canonical-float helpers).
    return static_cast<double>(generator()() >> 11) * 0x1.0p-53;
}

RNG::Source RNG::setPlatformSource(Source source) { return std::exchange(platformSource(), std::move(source)); }

void RNG::seed(std::uint64_t value) { generator().seed(value); }

double RNG::draw() {
    const Source s = rnd;  // a copy: the source may replace rnd while it runs
    return s ? s() : platformRandom();
}

std::size_t RNG::indexFor(double r, std::size_t n) {
    const double scaled = std::floor(static_cast<double>(n) * r);
    if (!(scaled >= 0)) return 0;
    if (scaled >= static_cast<double>(n)) return n - 1;
    return static_cast<std::size_t>(scaled);
}

}  // namespace vek::tools
