#pragma once
// A node of the display list: a position and a scale in its parent's space. No rotation.
#include <memory>

#include "plat/Events.hpp"
#include "plat/Geometry.hpp"
#include "plat/Listeners.hpp"

namespace plat {

class DisplayObjectContainer;
class Stage;

class DisplayObject {
public:
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    bool visible = true;

    // Dispatched by whoever puts the object on the stage and wants it told; the list does not do it itself.
    Listeners<const Event&> addedToStage;

    // The bounds' size times the scale; setting it changes the scale (nothing, while the bounds are empty).
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this object is on, through its parents; nullptr while off the stage.
    Stage* stage();
    const Stage* stage() const;

    // Between stage coordinates and this object's own, unscaled ones. A zero scale maps to 0, not to infinity.
    Point globalToLocal(Point global) const;
    Point localToGlobal(Point local) const;

    // Bounds in the object's own coordinates.
    virtual Rectangle localBounds() const { return {}; }

protected:
    DisplayObject() = default;

private:
    friend class DisplayObjectContainer;
    DisplayObjectContainer* parent_ = nullptr;
};

}  // namespace plat
