/*
 * Keeps the children in draw order and sets the parent links that DisplayObject climbs, so the
 * objects stay a tree with the stage only ever at the root. addChild detaches the child from any
 * former parent before linking it here, and removeChild clears the link. The bounds are the union
 * of each child's box in this container's space.
 */
#include "plat/DisplayObjectContainer.hpp"

#include <algorithm>
#include <stdexcept>

#include "plat/Stage.hpp"

namespace plat {

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children can outlive the container through other shared owners, so their links are cleared
    // and do not dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    if (!child) throw std::invalid_argument("addChild: no child given");
    if (dynamic_cast<Stage*>(child.get())) throw std::invalid_argument("addChild: the stage cannot be a child");
    // Walking up from this container catches adding itself and adding any ancestor, either of
    // which would form a cycle.
    for (const DisplayObject* o = this; o; o = o->parent()) {
        if (o == child.get()) throw std::invalid_argument("addChild: an object cannot hold itself or its ancestor");
    }
    // A child already here is removed first, so it moves to the top and never appears twice.
    if (child->parent_) child->parent_->removeChild(child.get());
    child->parent_ = this;
    children_.push_back(child);
    return child;
}

bool DisplayObjectContainer::removeChild(const DisplayObject* child) {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [&](const std::shared_ptr<DisplayObject>& c) { return c.get() == child; });
    if (it == children_.end()) return false;
    const std::shared_ptr<DisplayObject> keep = *it;  // alive until its parent link is cleared
    children_.erase(it);
    keep->parent_ = nullptr;
    return true;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

bool DisplayObjectContainer::contains(const DisplayObject* o) const {
    for (; o; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

Rectangle DisplayObjectContainer::localBounds() const {
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& c : children_) {
        const Rectangle b = c->localBounds();
        // Skipped only when empty on both axes; a child zero wide but with height still counts.
        if (b.width <= 0 && b.height <= 0) continue;
        const double ax = c->x + b.x * c->scaleX, bx = c->x + (b.x + b.width) * c->scaleX;
        const double ay = c->y + b.y * c->scaleY, by = c->y + (b.y + b.height) * c->scaleY;
        // min and max reorder the corners when a negative scale mirrors the child: b.x 0 and width
        // 10 at x 50 with scaleX -1 span 40 to 50.
        const double cx0 = std::min(ax, bx), cx1 = std::max(ax, bx), cy0 = std::min(ay, by), cy1 = std::max(ay, by);
        if (!any) {
            x0 = cx0, y0 = cy0, x1 = cx1, y1 = cy1;
            any = true;
        } else {
            x0 = std::min(x0, cx0), y0 = std::min(y0, cy0), x1 = std::max(x1, cx1), y1 = std::max(y1, cy1);
        }
    }
    // With no child that has extent, the result is an empty rectangle at 0, 0.
    return any ? Rectangle{x0, y0, x1 - x0, y1 - y0} : Rectangle{};
}

}  // namespace plat
