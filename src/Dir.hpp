#pragma once
// The four sides of a room, which are also the four facings of a character. Screen coordinates:
// y grows downward, so UP is negative y. The order is the index order, and std::map<Dir, T>
// visits LEFT, RIGHT, UP, DOWN.
#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

enum class Dir { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

inline constexpr std::array<Dir, 4> kAllDirs = {Dir::LEFT, Dir::RIGHT, Dir::UP, Dir::DOWN};

// A side's unit vector; a fresh value each call, for callers to scale.
struct DirVector {
    int x = 0;
    int y = 0;
    bool operator==(const DirVector&) const = default;
};

Dir otherSide(Dir dir);
DirVector dirV(Dir dir);
// "LEFT", "RIGHT", "UP" or "DOWN", for traces.
std::string_view dirName(Dir dir);

// The side the vector points to most; a tie in magnitude is horizontal, a zero component is not
// negative.
Dir vecToDir(double x, double y);

namespace dir_detail {
template <class T>
double numberOr0(const T& v) {
    if constexpr (requires {
                      v.has_value();
                      *v;
                  })
        return v.has_value() ? static_cast<double>(*v) : 0.0;  // a null field reads as 0
    else
        return static_cast<double>(v);
}
}  // namespace dir_detail

// Any object with numeric fields x and y, read by name; a missing or empty field reads as 0.
template <class V>
requires(!std::is_arithmetic_v<V>) Dir vecToDir(const V& v) {
    double x = 0, y = 0;
    if constexpr (requires { v.x; }) x = dir_detail::numberOr0(v.x);
    if constexpr (requires { v.y; }) y = dir_detail::numberOr0(v.y);
    return vecToDir(x, y);
}
