#pragma once
// A circle or rectangle centred on (x, y), for the painter's shape operation.

namespace vek::types {

struct Shape {
    enum class Kind { CIRCLE = 0, RECT = 1 };

    static Shape CIRCLE(double x, double y, double radius);
    static Shape RECT(double x, double y, double width, double height);

    int index() const { return static_cast<int>(kind); }
    bool operator==(const Shape&) const = default;

    Kind kind = Kind::CIRCLE;
    double x = 0;
    double y = 0;
    double radius = 0;  // CIRCLE only
    double width = 0;   // RECT only
    double height = 0;  // RECT only
};

}  // namespace vek::types
