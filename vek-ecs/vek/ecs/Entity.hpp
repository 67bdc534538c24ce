#pragma once
// An id, an optional name and at most one component per exact class. Always held by EntityPtr:
// systems, engines and the game's callbacks share entities.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vek/ecs/ClassKey.hpp"
#include "vek/ecs/Component.hpp"

namespace vek::ecs {

class Engine;
class System;
class Entity;
using EntityPtr = std::shared_ptr<Entity>;

class Entity : public std::enable_shared_from_this<Entity> {
public:
    // Entities are shared: construct them with create() or make_shared.
    explicit Entity(std::optional<std::string> name = std::nullopt);
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    static EntityPtr create(std::optional<std::string> name = std::nullopt);
    // A new unnamed entity with each component added in order.
    static EntityPtr of(const std::vector<ComponentPtr>& components);

    // Stores c under its run-time class, replacing one of that class; a registered entity is
    // matched again at once. Returns c. Throws vek::Error for a null component.
    template <class C>
    std::shared_ptr<C> add(std::shared_ptr<C> c) {
        addComponent(c);
        return c;
    }
    void addComponent(const ComponentPtr& c);

    // The component of exactly class C, or null. Shared, so it stays valid after removal.
    template <class C>
    std::shared_ptr<C> get() const {
        // The key is the exact class, so the cast cannot pick the wrong type.
        return std::static_pointer_cast<C>(find(classKeyOf<C>()));
    }
    ComponentPtr get(ClassKey key) const { return find(key); }

    template <class C>
    bool has() const {
        return has(classKeyOf<C>());
    }
    bool has(ClassKey key) const;

    // Removes whatever component of c's class is stored (not necessarily c itself); nothing when
    // there is none. A registered entity is matched again, or leaves its engine when it has no
    // components left.
    void remove(const Component& c) { removeClass(c.classKey()); }
    void remove(const ComponentPtr& c) {
        if (c) removeClass(c->classKey());
    }
    template <class C>
    void remove() {
        removeClass(classKeyOf<C>());
    }
    void removeClass(ClassKey key);

    // True when every class is stored; true for an empty list.
    bool hasComponents(const std::vector<ClassKey>& classes) const;
    bool matchSystem(const System& system) const;

    std::size_t componentCount() const { return components_.size(); }

    std::optional<std::string> name;
    const int id;
    // The engine that registered this entity last, or null. Not owning: an engine clears it on
    // the entities it still holds when it goes away.
    Engine* engine = nullptr;

private:
    ComponentPtr find(ClassKey key) const {
        // A handful of components per entity: a linear scan beats hashing.
        for (const auto& [k, c] : components_)
            if (k == key) return c;
        return nullptr;
    }

    std::vector<std::pair<ClassKey, ComponentPtr>> components_;
    static int nextID;
};

}  // namespace vek::ecs
