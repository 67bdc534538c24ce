#include "systems/TimerSystem.hpp"

#include "components/Action.hpp"
#include "components/Timer.hpp"

namespace systems {

TimerSystem::TimerSystem() : System(vek::ecs::classes<components::Timer>()) {}

void TimerSystem::updateEntity(const vek::ecs::EntityPtr& entity, double dt) {
    auto t = entity->get<components::Timer>();
    if (!t) return;
    t->time -= dt;
    if (t->time > 0) return;
    if (auto a = entity->get<components::Action>()) a->run();
    if (t->func) {
        auto func = t->func;
        func();
    }
    // Only this timer: one the callbacks set on the entity in its place must survive.
    if (entity->get<components::Timer>() == t) entity->remove(t);
}

}  // namespace systems
