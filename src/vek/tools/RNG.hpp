#pragma once
// Random choices over one replaceable source. The process also has one replaceable platform source,
// the uniform draw in [0, 1) that rnd defaults to and that the few direct platform draws take.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>

#include "vek/tools/Numbers.hpp"

namespace vek::tools {

class RNG {
public:
    using Source = std::function<double()>;

    RNG() = delete;

    // Every operation below calls it exactly once. Replaceable at any time; an empty one draws platformRandom().
    static Source rnd;

    // The platform's uniform number in [0, 1); the default generator never returns 1.0.
    static double platformRandom();
    // Replaces the platform source (tests fix it); an empty source restores the default generator.
    // Returns the previous source, empty when it was the default.
    static Source setPlatformSource(Source source);
    // Reseeds the default generator.
    static void seed(std::uint64_t value);

    template <class T>
    static T chance(double p, T a, T b) {
        return draw() <= p ? a : b;
    }

    // The element at floor(length * rnd()); nothing for an empty list (rnd is still drawn once).
    template <class List>
    static auto oneof(const List& list) -> std::optional<std::decay_t<decltype(list[0])>> {
        const auto at = position(list.size());
        if (!at) return std::nullopt;
        return list[*at];
    }
    // The position oneof takes in a list of n elements, for a list whose element should not be copied.
    static std::optional<std::size_t> position(std::size_t n) {
        const double r = draw();
        if (n == 0) return std::nullopt;
        return indexFor(r, n);
    }

    static double rangef(double min, double max) { return (max - min) * draw() + min; }
    // From min up to max - 1 when min < max; min when min = max.
    static int rangei(int min, int max) { return floorToInt(rangef(min, max)); }

private:
    static double draw();
    // A replaced source outside [0, 1) must not index outside the list.
    static std::size_t indexFor(double r, std::size_t n);
};

}  // namespace vek::tools
