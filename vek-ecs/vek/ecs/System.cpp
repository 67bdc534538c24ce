#include "vek/ecs/System.hpp"

#include <utility>

namespace vek::ecs {

System::System(std::vector<ClassKey> required) : components(std::move(required)) {}

System::~System() = default;

void System::add(const EntityPtr& entity) { entities.push_back(entity); }

bool System::has(const Entity& entity) const {
    for (const auto& e : entities)
        if (e.get() == &entity) return true;
    return false;
}

void System::remove(const Entity& entity) {
    for (auto it = entities.begin(); it != entities.end(); ++it) {
        if (it->get() == &entity) {
            entities.erase(it);
            return;
        }
    }
}

void System::updateEntity(const EntityPtr&, double) {}

void System::update(double dt) {
    // By index, re-reading size(): updateEntity may add or remove entities in this very list.
    for (std::size_t i = 0; i < entities.size(); ++i) {
        EntityPtr e = entities[i];  // keeps it alive if it leaves every container during its own update
        updateEntity(e, dt);
    }
}

void System::render(vek::display::FrameBuffer&) {}

}  // namespace vek::ecs
