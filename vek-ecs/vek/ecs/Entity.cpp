/*
 * Implements entities as an id from a shared counter, an optional name and a small vector of
 * components keyed by exact run-time class. When a registered entity's components change, it asks
 * its engine at once to rematch it, or to remove it once its last component is gone.
 */
#include "vek/ecs/Entity.hpp"

#include <string>
#include <typeinfo>

#include "vek/Error.hpp"
#include "vek/ecs/Engine.hpp"
#include "vek/ecs/System.hpp"

namespace vek::ecs {

// Ids start at 1 and rise with each entity constructed.
int Entity::nextID = 1;

Entity::Entity(std::optional<std::string> entityName) : name(std::move(entityName)), id(nextID++) {}

EntityPtr Entity::create(std::optional<std::string> entityName) {
    return std::make_shared<Entity>(std::move(entityName));
}

EntityPtr Entity::of(const std::vector<ComponentPtr>& components) {
    auto e = create();
    for (std::size_t i = 0; i < components.size(); ++i) e->addComponent(components[i]);
    return e;
}

void Entity::addComponent(const ComponentPtr& c) {
    if (!c) throw vek::Error("Entity " + std::to_string(id) + ": cannot add a null component");
    const ClassKey key = c->classKey();
    // A subclass that did not declare its own class would be stored under its parent's key.
    if (typeid(*c) != detail::typeOf(key))
        throw vek::Error("Component class " + std::string(typeid(*c).name()) +
                         " does not declare its own class name (it would pass for " + std::string(classNameOf(key)) +
                         ")");
    bool replaced = false;
    // A replacement keeps the old slot, so classes stay in the order they were first added.
    for (auto& slot : components_) {
        if (slot.first == key) {
            slot.second = c;
            replaced = true;
            break;
        }
    }
    if (!replaced) components_.emplace_back(key, c);
    // shared_from_this needs the entity to be owned by a shared_ptr, as create() ensures.
    if (engine) engine->rematch(shared_from_this());
}

bool Entity::has(ClassKey key) const { return find(key) != nullptr; }

void Entity::removeClass(ClassKey key) {
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->first != key) continue;
        // erase invalidates the iterator, so the loop returns right after; each class has at most
        // one entry.
        components_.erase(it);
        if (engine) {
            EntityPtr self = shared_from_this();
            // An empty entity is removed outright, even though a system with no required classes
            // would still match it.
            if (components_.empty())
                engine->remove({self});
            else
                engine->rematch(self);
        }
        return;
    }
}

bool Entity::hasComponents(const std::vector<ClassKey>& classes) const {
    for (ClassKey key : classes)
        if (!has(key)) return false;
    return true;
}

bool Entity::matchSystem(const System& system) const { return hasComponents(system.components); }

}  // namespace vek::ecs
