#pragma once
// Holds systems and the entities they want. Matching is eager: an entity that joins, or gains or
// loses a component while registered, is tested against every system at once. Systems are added
// before entities; one added later does not see the entities already there.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "vek/ecs/ClassKey.hpp"
#include "vek/ecs/Entity.hpp"
#include "vek/ecs/System.hpp"

namespace vek::display {
class FrameBuffer;
}
namespace vek::text {
class Font;
}

namespace vek::ecs {

class Engine {
public:
    Engine();
    // Entities that outlive the engine forget it.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Takes the system unless one of its exact class is already here (then this one is ignored
    // and keeps engine null). Returns the system given in both cases.
    template <class S>
    std::shared_ptr<S> addSystem(std::shared_ptr<S> system) {
        addSystemPtr(system);
        return system;
    }
    void addSystemPtr(const SystemPtr& system);
    void addSystems(const std::vector<SystemPtr>& list);

    template <class S>
    std::shared_ptr<S> getSystem() const {
        return std::static_pointer_cast<S>(getSystem(classKeyOf<S>()));
    }
    SystemPtr getSystem(ClassKey key) const;

    // Puts each entity into every system it matches; one that matches none is traced
    // ("No matching system") and left unregistered.
    void add(const std::vector<EntityPtr>& list);
    // Takes each entity out of every system and the engine, and sets its engine to null (even
    // when this engine did not hold it). Components are not touched.
    void remove(const std::vector<EntityPtr>& list);
    // Tests the entity against every system again; it leaves the engine when none wants it.
    void rematch(const EntityPtr& entity);
    // Registers the entity (by id, and by name when it has one); nothing when already there.
    void addToEngine(const EntityPtr& entity);

    // The registered entities carrying all the classes, in ascending id.
    std::vector<EntityPtr> queryEntities(const std::vector<ClassKey>& classes) const;
    template <class... C>
    std::vector<EntityPtr> queryEntities() const {
        return queryEntities(classes<C...>());
    }
    // The engine's own list for that name, or an empty list that is not stored.
    const std::vector<EntityPtr>& getByName(const std::string& name) const;
    bool inEngine(const Entity& entity) const;

    // Turns the statistics line on with that font (drawn after the systems); nothing turns it off.
    void showStats(std::shared_ptr<vek::text::Font> font);
    // "Systems: <n>\nEntities: <m>", as the statistics line shows it.
    std::u16string statsText() const;

    // Systems in the order they were added, each when enabled and updatable / renderable.
    void update(double dt);
    void render(vek::display::FrameBuffer& frameBuffer);

    std::map<int, EntityPtr> entities;  // registered entities by id
    std::unordered_map<std::string, std::vector<EntityPtr>> namedEntities;
    std::vector<SystemPtr> systems;  // the order of updates and renders
    std::unordered_map<ClassKey, SystemPtr> systemsMap;

private:
    bool showStats_ = false;
    std::shared_ptr<vek::text::Font> statsFont_;
};

}  // namespace vek::ecs
