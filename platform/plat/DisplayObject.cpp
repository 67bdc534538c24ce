/*
 * Derives size from local bounds and scale, finds the stage by climbing parent links, and maps
 * points through each ancestor's offset and scale. Both conversions recurse up to the root.
 */
#include "plat/DisplayObject.hpp"

#include <cmath>

#include "plat/DisplayObjectContainer.hpp"
#include "plat/Stage.hpp"

namespace plat {

DisplayObject::~DisplayObject() = default;

// fabs keeps a mirrored scale from giving a negative size: bounds 10 wide at scaleX -2 read as 20.
double DisplayObject::width() const { return localBounds().width * std::fabs(scaleX); }
double DisplayObject::height() const { return localBounds().height * std::fabs(scaleY); }

void DisplayObject::setWidth(double w) {
    const double b = localBounds().width;
    // A new width drops any mirroring: w 20 on bounds 10 sets scaleX to 2, even from -2.
    if (b > 0) scaleX = w / b;
}

void DisplayObject::setHeight(double h) {
    const double b = localBounds().height;
    if (b > 0) scaleY = h / b;
}

Stage* DisplayObject::stage() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    // The root is a Stage only while the object is on the stage; otherwise the cast yields
    // nullptr.
    return dynamic_cast<Stage*>(o);
}

const Stage* DisplayObject::stage() const { return const_cast<DisplayObject*>(this)->stage(); }

Point DisplayObject::globalToLocal(Point global) const {
    // Outermost first: the parent converts to its own space before this object's offset and scale
    // are undone.
    const Point p = parent_ ? parent_->globalToLocal(global) : global;
    return {scaleX != 0 ? (p.x - x) / scaleX : 0.0, scaleY != 0 ? (p.y - y) / scaleY : 0.0};
}

Point DisplayObject::localToGlobal(Point local) const {
    const Point p{x + local.x * scaleX, y + local.y * scaleY};
    return parent_ ? parent_->localToGlobal(p) : p;
}

}  // namespace plat
