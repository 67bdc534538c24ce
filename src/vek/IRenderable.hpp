#pragma once
// What a scene's render list holds; as with IUpdatable, anything with a render(FrameBuffer&) member
// is wrapped on the way in.
#include "vek/IUpdatable.hpp"

namespace vek {

namespace display {
class FrameBuffer;
}

class IRenderable {
public:
    virtual ~IRenderable() = default;
    virtual void render(display::FrameBuffer& frameBuffer) = 0;
    virtual const void* identity() const { return dynamic_cast<const void*>(this); }
};

template <class T>
concept Renderable = requires(T& t, display::FrameBuffer& fb) {
    t.render(fb);
};

}  // namespace vek
