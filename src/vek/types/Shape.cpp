/*
 * Each builder sets the kind and only that kind's fields; the rest stay 0, so the defaulted ==
 * finds two equal shapes equal.
 */
#include "vek/types/Shape.hpp"

namespace vek::types {

Shape Shape::CIRCLE(double x, double y, double radius) {
    Shape s;
    s.kind = Kind::CIRCLE;
    s.x = x;
    s.y = y;
    s.radius = radius;
    return s;
}

Shape Shape::RECT(double x, double y, double width, double height) {
    Shape s;
    s.kind = Kind::RECT;
    s.x = x;
    s.y = y;
    s.width = width;
    s.height = height;
    return s;
}

}  // namespace vek::types
