#pragma once
// What a scene's update list holds. Objects that merely have an update(double) member are wrapped
// by the scene when they are added (see Scene::addUpdatable), so nothing has to derive from this.
#include <memory>
#include <type_traits>

namespace vek {

class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    virtual void update(double dt) = 0;
    // The object the entry stands for; add and remove compare entries by it.
    virtual const void* identity() const { return dynamic_cast<const void*>(this); }
};

template <class T>
concept Updatable = requires(T& t, double dt) {
    t.update(dt);
};

// The address of the whole object behind p, so that a wrapped object and the same object
// seen through another base compare equal.
template <class T>
const void* identityOf(const T* p) {
    if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const void*>(p);
    } else {
        return static_cast<const void*>(p);
    }
}

}  // namespace vek
