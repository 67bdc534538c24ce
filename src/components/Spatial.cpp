#include "components/Spatial.hpp"

#include "vek/tools/NumberText.hpp"

namespace components {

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

std::string Spatial::toString() const {
    // Appended in turn, as Vector2::toString does (GCC 12's false -Wrestrict on a literal + a temporary).
    std::string text = "{x : ";
    text += vek::tools::numberText(x);
    text += ", y : ";
    text += vek::tools::numberText(y);
    text += "}";
    return text;
}

}  // namespace components
