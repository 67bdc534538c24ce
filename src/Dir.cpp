/*
 * Helpers for the four directions: each one's opposite, its unit step (with y growing downward),
 * its name, and the direction nearest a vector.
 */
#include "Dir.hpp"

#include <cmath>

Dir otherSide(Dir dir) {
    switch (dir) {
        case Dir::LEFT: return Dir::RIGHT;
        case Dir::RIGHT: return Dir::LEFT;
        case Dir::UP: return Dir::DOWN;
        case Dir::DOWN: return Dir::UP;
    }
    return dir;
}

DirVector dirV(Dir dir) {
    switch (dir) {
        case Dir::LEFT: return {-1, 0};
        case Dir::RIGHT: return {1, 0};
        case Dir::UP: return {0, -1};
        case Dir::DOWN: return {0, 1};
    }
    return {};
}

std::string_view dirName(Dir dir) {
    switch (dir) {
        case Dir::LEFT: return "LEFT";
        case Dir::RIGHT: return "RIGHT";
        case Dir::UP: return "UP";
        case Dir::DOWN: return "DOWN";
    }
    return "?";
}

Dir vecToDir(double x, double y) {
    // Ties go to the horizontal axis: (3, -3) gives RIGHT, and (0, 0) gives RIGHT too.
    if (std::fabs(y) > std::fabs(x)) return y < 0 ? Dir::UP : Dir::DOWN;
    return x < 0 ? Dir::LEFT : Dir::RIGHT;
}
