/*
 * The out-of-line bodies of Vector2's mutators, length, angle and text form; each mutator changes
 * the vector in place and returns it, so calls can chain.
 */
#include "vek/geom/Vector2.hpp"

#include <cmath>

#include "vek/tools/NumberText.hpp"

namespace vek::geom {

Vector2& Vector2::add(const Vector2& v) {
    x += v.x;
    y += v.y;
    return *this;
}

Vector2& Vector2::addxy(double dx, double dy) {
    x += dx;
    y += dy;
    return *this;
}

// This is a component-wise product, not a dot product: (2, 3) times (4, 5) gives (8, 15).
Vector2& Vector2::mult(const Vector2& v) {
    x *= v.x;
    y *= v.y;
    return *this;
}

Vector2& Vector2::mults(double s) {
    x *= s;
    y *= s;
    return *this;
}

Vector2& Vector2::multxy(double sx, double sy) {
    x *= sx;
    y *= sy;
    return *this;
}

// One value sets both components, so set(2) gives (2, 2).
Vector2& Vector2::set(double v) { return set(v, v); }

Vector2& Vector2::set(double nx, double ny) {
    x = nx;
    y = ny;
    return *this;
}

double Vector2::length() const { return std::sqrt(x * x + y * y); }

// For example, (3, 4) with len 10 has l of 5, which gives (6, 8).
Vector2& Vector2::normalize(double len) {
    const double l = std::sqrt(x * x + y * y);
    if (l != 0) {
        y = y / l * len;
        x = x / l * len;
    } else {
        x = 0;
        y = 0;
    }
    return *this;
}

// atan2 takes y first, so (0, 1) gives pi/2.
double Vector2::toRad() const { return std::atan2(y, x); }

std::string Vector2::toString() const {
    // Appended in turn: GCC 12 warns falsely (-Wrestrict) on a literal + a temporary string at -O2.
    std::string text = "(";
    text += tools::numberText(x);
    text += ", ";
    text += tools::numberText(y);
    text += ")";
    return text;
}

}  // namespace vek::geom
