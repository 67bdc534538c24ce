/*
 * Implements the engine's registries: systems in insertion order plus a map by exact class, and
 * entities by id and by name. add and rematch test an entity against every system, put it into
 * each one it matches, and register it only if at least one matched. rematch also drops it from
 * systems it no longer matches, and removes it from the engine when none is left. Entities call
 * rematch and remove through their engine pointer whenever their components change.
 */
#include "vek/ecs/Engine.hpp"

#include <string>

#include "vek/Trace.hpp"
#include "vek/text/Text.hpp"
#include "vek/text/Utf16.hpp"

namespace vek::ecs {

Engine::Engine() = default;

// Clears only the pointers that still name this engine, so an entity registered with another
// engine keeps that one.
Engine::~Engine() {
    for (auto& [id, e] : entities)
        if (e->engine == this) e->engine = nullptr;
    for (auto& s : systems)
        if (s->engine == this) s->engine = nullptr;
}

void Engine::addSystemPtr(const SystemPtr& system) {
    const ClassKey key = system->classKey();
    // On a duplicate class the new system is dropped with its engine still null, and the existing
    // one keeps its place in the update order.
    if (systemsMap.count(key)) return;
    systems.push_back(system);
    system->engine = this;
    systemsMap.emplace(key, system);
}

void Engine::addSystems(const std::vector<SystemPtr>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        SystemPtr s = list[i];
        addSystemPtr(s);
    }
}

SystemPtr Engine::getSystem(ClassKey key) const {
    const auto it = systemsMap.find(key);
    return it == systemsMap.end() ? nullptr : it->second;
}

void Engine::add(const std::vector<EntityPtr>& list) {
    // Every loop here is by index with a copied element: the argument may be one of our own lists.
    for (std::size_t i = 0; i < list.size(); ++i) {
        EntityPtr entity = list[i];
        bool matched = false;
        for (std::size_t j = 0; j < systems.size(); ++j) {
            SystemPtr system = systems[j];
            if (!entity->matchSystem(*system)) continue;
            matched = true;
            // The has test makes a repeated add of a registered entity harmless: no system holds
            // it twice.
            if (!system->has(*entity)) system->add(entity);
        }
        if (matched)
            addToEngine(entity);
        else
            vek::trace("No matching system");
    }
}

void Engine::addToEngine(const EntityPtr& entity) {
    // Keyed by id, so a second call never adds a duplicate to the name list.
    if (entities.count(entity->id)) return;
    entity->engine = this;
    entities.emplace(entity->id, entity);
    if (entity->name) namedEntities[*entity->name].push_back(entity);
}

void Engine::rematch(const EntityPtr& entity) {
    bool matched = false;
    for (std::size_t j = 0; j < systems.size(); ++j) {
        SystemPtr system = systems[j];
        if (entity->matchSystem(*system)) {
            matched = true;
            if (!system->has(*entity)) system->add(entity);
        } else if (system->has(*entity)) {
            system->remove(*entity);
        }
    }
    if (matched)
        addToEngine(entity);
    else
        remove({entity});
}

void Engine::remove(const std::vector<EntityPtr>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        EntityPtr entity = list[i];
        // A system's remove does nothing when the entity is absent, so this also works for
        // entities that were never registered.
        for (std::size_t j = 0; j < systems.size(); ++j) systems[j]->remove(*entity);
        entities.erase(entity->id);
        if (entity->name) {
            const auto it = namedEntities.find(*entity->name);
            if (it != namedEntities.end()) {
                auto& named = it->second;
                // Only the entry for this exact object goes; other entities with the same name
                // stay listed.
                for (auto n = named.begin(); n != named.end(); ++n) {
                    if (n->get() == entity.get()) {
                        named.erase(n);
                        break;
                    }
                }
            }
        }
        entity->engine = nullptr;
    }
}

std::vector<EntityPtr> Engine::queryEntities(const std::vector<ClassKey>& classes) const {
    std::vector<EntityPtr> found;
    for (const auto& [id, e] : entities)
        if (e->hasComponents(classes)) found.push_back(e);
    return found;
}

const std::vector<EntityPtr>& Engine::getByName(const std::string& name) const {
    // A function-local static, so the returned reference stays valid for unknown names.
    static const std::vector<EntityPtr> kNone;
    const auto it = namedEntities.find(name);
    return it == namedEntities.end() ? kNone : it->second;
}

bool Engine::inEngine(const Entity& entity) const { return entities.count(entity.id) != 0; }

void Engine::showStats(std::shared_ptr<vek::text::Font> font) {
    statsFont_ = std::move(font);
    showStats_ = true;
}

std::u16string Engine::statsText() const {
    const std::string text =
        "Systems: " + std::to_string(systems.size()) + "\nEntities: " + std::to_string(entities.size());
    return vek::utf8ToU16(text);
}

void Engine::update(double dt) {
    // Re-reads size each pass, so a system added during an update also runs this frame.
    for (std::size_t i = 0; i < systems.size(); ++i) {
        SystemPtr s = systems[i];
        if (s->enabled && s->updatable) s->update(dt);
    }
}

void Engine::render(vek::display::FrameBuffer& frameBuffer) {
    for (std::size_t i = 0; i < systems.size(); ++i) {
        SystemPtr s = systems[i];
        if (s->enabled && s->renderable) s->render(frameBuffer);
    }
    // Both are needed: a null font sets the flag but draws nothing.
    if (showStats_ && statsFont_)
        vek::text::Text::drawText(frameBuffer, *statsFont_, vek::text::Lines(statsText()), 1, 1);
}

}  // namespace vek::ecs
