#include "vek/display/Object.hpp"

#include <algorithm>
#include <utility>

namespace vek::display {

Object::Object() : selfRender([](FrameBuffer&, double, double) {}) {}

Object::~Object() {
    // A child that outlives this node (it may be shared) must not keep a dangling parent.
    for (const auto& child : children)
        if (child && child->parent == this) child->parent = nullptr;
}

void Object::add(std::shared_ptr<Object> child) {
    if (!child) return;
    child->parent = this;
    children.push_back(std::move(child));
}

void Object::remove(const std::shared_ptr<Object>& child) {
    if (!child) return;
    const auto it = std::find(children.begin(), children.end(), child);
    if (it != children.end()) children.erase(it);
    child->parent = nullptr;
}

void Object::render(FrameBuffer& fb) { renderObject(fb, x, y); }

void Object::renderObject(FrameBuffer& fb, double ax, double ay) {
    const auto draw = selfRender;  // a copy: the function may replace itself
    if (draw) draw(fb, ax, ay);
    // By index, re-reading the size: drawing may add or remove children.
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto child = children[i];
        if (child) child->renderObject(fb, ax + child->x, ay + child->y);
    }
}

void Object::update(double dt) {
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto child = children[i];
        if (child) child->update(dt);
    }
}

}  // namespace vek::display
