#pragma once
// A mutable 2-D vector. Operations that change it return it, so calls chain without new vectors.
#include <string>

#include "vek/tools/Numbers.hpp"

namespace vek::geom {

template <class T>
concept HasXY = requires(const T& o) {
    o.x;
    o.y;
};
template <class T>
concept HasX = requires(const T& o) {
    o.x;
};

class Vector2 {
public:
    Vector2() = default;
    // y omitted takes the value of x: Vector2(3) is (3, 3).
    explicit Vector2(double x) : x(x), y(x) {}
    Vector2(double x, double y) : x(x), y(y) {}

    static Vector2 xy(double x = 0) { return Vector2(x); }
    static Vector2 xy(double x, double y) { return Vector2(x, y); }

    // From any object with members x and y (a missing y takes x).
    template <class T>
    requires HasX<T>
    static Vector2 from(const T& o) {
        if constexpr (HasXY<T>) {
            return Vector2(static_cast<double>(o.x), static_cast<double>(o.y));
        } else {
            return Vector2(static_cast<double>(o.x));
        }
    }
    template <class T>
    requires HasX<T>
    static Vector2 fromi(const T& o) { return from(o); }
    // From a to b.
    template <class A, class B>
    requires HasXY<A> && HasXY<B>
    static Vector2 diff(const A& a, const B& b) {
        return Vector2(static_cast<double>(b.x) - static_cast<double>(a.x),
                       static_cast<double>(b.y) - static_cast<double>(a.y));
    }

    // Truncated toward zero.
    int xi() const { return tools::truncToInt(x); }
    int yi() const { return tools::truncToInt(y); }

    Vector2& add(const Vector2& v);
    Vector2& addxy(double dx, double dy);
    Vector2& mult(const Vector2& v);
    Vector2& mults(double s);
    Vector2& multxy(double sx, double sy);
    Vector2& set(double x);
    Vector2& set(double x, double y);
    Vector2 clone() const { return *this; }

    double length() const;
    double length2() const { return x * x + y * y; }
    // Scales to length len; the zero vector stays zero. A NaN length counts as not zero.
    Vector2& normalize(double len = 1.0);
    // atan2(y, x), in [-pi, pi].
    double toRad() const;
    // "(x, y)", each written as by %.15g.
    std::string toString() const;

    bool operator==(const Vector2&) const = default;

    double x = 0;
    double y = 0;
};

}  // namespace vek::geom
