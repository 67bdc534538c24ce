#pragma once
// A node of a display tree: a position relative to its parent, children drawn and updated in list order,
// and a replaceable function that draws the node itself.
#include <functional>
#include <memory>
#include <vector>

#include "vek/ColorMap.hpp"

namespace vek::display {

class FrameBuffer;

class Object {
public:
    using SelfRender = std::function<void(FrameBuffer& fb, double x, double y)>;

    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    double x = 0;  // relative to the parent; absolute for a root
    double y = 0;
    double width = 0;
    double height = 0;
    double scrollX = 0;  // kept for users; no operation here reads the scroll
    double scrollY = 0;
    std::shared_ptr<const ColorMap> colorMap;
    Object* parent = nullptr;  // not owning: the parent owns its children
    std::vector<std::shared_ptr<Object>> children;
    // Draws the node at the absolute position (x, y); draws nothing by default.
    SelfRender selfRender;

    // Does not detach the child from an earlier parent: it then sits in both lists.
    void add(std::shared_ptr<Object> child);
    // Takes out the first occurrence and clears the child's parent.
    void remove(const std::shared_ptr<Object>& child);

    void render(FrameBuffer& fb);
    void renderObject(FrameBuffer& fb, double x, double y);
    virtual void update(double dt);
};

}  // namespace vek::display
