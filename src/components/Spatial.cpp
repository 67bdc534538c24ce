#include "components/Spatial.hpp"

#include <charconv>

namespace components {

namespace {
// Shortest text that reads back as the same number; whole numbers without a point.
std::string numberText(double v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}
}  // namespace

Spatial::Spatial(double x, double y) : x(x), y(y) {}

void Spatial::set(double nx, double ny) {
    x = nx;
    y = ny;
}

std::shared_ptr<Spatial> Spatial::clone() const { return std::make_shared<Spatial>(x, y); }

void Spatial::copyFrom(const Spatial& other) {
    x = other.x;
    y = other.y;
}

std::string Spatial::toString() const { return "{x : " + numberText(x) + ", y : " + numberText(y) + "}"; }

}  // namespace components
