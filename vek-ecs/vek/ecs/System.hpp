#pragma once
// The base of all systems: the component classes an entity needs to concern it, the entities that
// carry them all (in the order they were added), and the per-frame update and render.
//
// What may change during update(): updateEntity may add or remove entities, the current one
// included, in this very list or any other. The walk is by index and re-reads the size, and holds
// a strong reference to the entity it is visiting. So an entity removed during the walk moves the
// later ones down one place, and the one that takes its place is not visited in that pass; an
// entity appended during the walk is visited in the same pass.
#include <memory>
#include <string_view>
#include <vector>

#include "vek/ecs/ClassKey.hpp"
#include "vek/ecs/Entity.hpp"

namespace vek::display {
class FrameBuffer;
}

namespace vek::ecs {

class Engine;

class System {
public:
    // A copy of the classes; an empty list matches every entity.
    explicit System(std::vector<ClassKey> components);
    virtual ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    // Both come from VEK_ECS_CLASS in every concrete system.
    virtual ClassKey classKey() const = 0;
    virtual std::string_view className() const = 0;

    // Appends without testing the components.
    void add(const EntityPtr& entity);
    // Whether this very entity is held.
    bool has(const Entity& entity) const;
    // Removes its first occurrence, if any.
    void remove(const Entity& entity);

    virtual void updateEntity(const EntityPtr& entity, double dt);
    // updateEntity for each entity, by index (see the top of this file).
    virtual void update(double dt);
    virtual void render(vek::display::FrameBuffer& frameBuffer);

    const std::vector<ClassKey> components;
    std::vector<EntityPtr> entities;
    bool updatable = true;   // update runs only with this and enabled
    bool renderable = true;  // render runs only with this and enabled
    bool enabled = true;
    Engine* engine = nullptr;  // set when an engine takes the system
};

using SystemPtr = std::shared_ptr<System>;

}  // namespace vek::ecs
