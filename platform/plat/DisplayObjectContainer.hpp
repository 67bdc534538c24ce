#pragma once
// A display object that holds others, drawn in child order (the last child on top).
#include <cstddef>
#include <memory>
#include <vector>

#include "plat/DisplayObject.hpp"

namespace plat {

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    // Moves the child here from any former parent and puts it on top. Throws std::invalid_argument for
    // null, for the stage, and for this object or one of its ancestors.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    // False when child is not a child of this container.
    bool removeChild(const DisplayObject* child);

    std::size_t numChildren() const { return children_.size(); }
    // nullptr out of range.
    std::shared_ptr<DisplayObject> getChildAt(std::size_t index) const;
    bool contains(const DisplayObject* o) const;

    Rectangle localBounds() const override;

protected:
    DisplayObjectContainer() = default;

private:
    std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace plat
