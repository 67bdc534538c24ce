/*
 * Turns a Shot request on a shooter with a Target, Spatial and Gun into flying projectiles.
 * updateEntity consumes the Shot and adds a Timer whose callback runs fire. fire plays the shot
 * sound and builds one projectile per gun source, each with a Move to the target's position, a
 * one-word TypingMatch and its display, one health point, the shared Gun and a particle trail.
 * When a projectile's Move completes, arrive plays the hurt sound on the target, damages or kills
 * it, clears the gun to shoot again and removes the projectile. Callbacks hold their own entity
 * only weakly.
 */
#include "systems/ShootingSystem.hpp"

#include <memory>

#include "RomNeeds.hpp"
#include "WordProvider.hpp"
#include "components/Animation.hpp"
#include "components/Death.hpp"
#include "components/Gun.hpp"
#include "components/Health.hpp"
#include "components/MatchDisplay.hpp"
#include "components/Move.hpp"
#include "components/ParticleEmitter.hpp"
#include "components/PlayAudio.hpp"
#include "components/Projectile.hpp"
#include "components/Shot.hpp"
#include "components/Spatial.hpp"
#include "components/Target.hpp"
#include "components/Timer.hpp"
#include "components/TypingMatch.hpp"
#include "vek/ecs/Engine.hpp"

namespace systems {

namespace {
using components::Gun;
using components::Spatial;
using vek::ecs::EntityPtr;

constexpr double kWordBoxShift = 16;    // px above the projectile
constexpr double kTrailInterval = 0.2;  // s

// The projectile reached where it was sent.
void arrive(const std::weak_ptr<vek::ecs::Entity>& projectile, const EntityPtr& target, const std::shared_ptr<Gun>& g) {
    const auto h = target->get<components::Health>();
    // The hurt sound is requested even when the target has no Health.
    target->add(std::make_shared<components::PlayAudio>(RomNeeds::kHurt.name));
    if (h) {
        // The hit that brings the target to 0 leaves it alive; the next arrival kills it.
        if (h->current == 0) {
            target->add(std::make_shared<components::Death>());
        } else {
            h->hit(1);
        }
    }
    // Set on every arrival, so a gun with several sources sets it once per projectile.
    g->clearToShoot = true;
    // If the projectile entity no longer exists, only its removal is skipped.
    if (const auto e = projectile.lock()) {
        if (e->engine) e->engine->remove({e});
    }
}

void fire(const std::weak_ptr<vek::ecs::Entity>& shooterRef, const std::shared_ptr<Spatial>& p,
          const std::shared_ptr<Spatial>& tp, const EntityPtr& target, const std::shared_ptr<Gun>& g,
          const std::shared_ptr<components::Animation>& a) {
    const auto shooter = shooterRef.lock();
    // A shooter that has been destroyed during the aim, or is no longer in an engine, fires
    // nothing.
    if (!shooter || !shooter->engine) return;
    vek::ecs::Engine* const eng = shooter->engine;
    shooter->add(std::make_shared<components::PlayAudio>(RomNeeds::kShot.name));
    // The animation goes back to idle as the shot leaves.
    if (a) a->current = "idle";
    for (std::size_t i = 0; i < g->sources.size(); ++i) {
        const Gun::Source o = g->sources[i];
        const auto e = vek::ecs::Entity::create();
        auto sp = p->clone();
        sp->x += o.x;
        sp->y += o.y;
        e->add(sp);
        // To where the target stands now: the projectile does not follow it.
        auto move = std::make_shared<components::Move>(*sp, tp->x, tp->y, std::nullopt, g->speed);
        // Weakly: the projectile holds this callback through its Move.
        move->cb = [projectile = std::weak_ptr<vek::ecs::Entity>(e), target, g] { arrive(projectile, target, g); };
        e->add(move);
        e->add(std::make_shared<components::TypingMatch>(WordProvider::instance().gen(1)));
        e->add(std::make_shared<components::MatchDisplay>(kWordBoxShift));
        e->add(std::make_shared<components::Health>(1));
        // This is the shooter's own Gun object, shared through the pointer, so arrive can set
        // clearToShoot on it.
        e->add(g);
        e->add(std::make_shared<components::Projectile>());
        auto trail = std::make_shared<components::ParticleEmitter>();
        // The trail emits one or two particles every kTrailInterval from the projectile's centre,
        // in the same two colours the projectile blinks between.
        trail->colors = {7, 8};
        trail->perEmit(1, 2);
        trail->radius(0);
        trail->size(1, 2);
        trail->emitTimeout = kTrailInterval;
        e->add(trail);
        eng->add({e});
    }
}
}  // namespace

ShootingSystem::ShootingSystem() : System(vek::ecs::classes<components::Shot, components::Target, Spatial, Gun>()) {}

void ShootingSystem::updateEntity(const EntityPtr& entity, double) {
    const auto t = entity->get<components::Target>();
    const auto p = entity->get<Spatial>();
    const auto g = entity->get<Gun>();
    if (!t || !p || !g) return;
    // Either the target entity or its Spatial may be missing.
    const auto tp = t->entity ? t->entity->get<Spatial>() : nullptr;
    if (!tp) {
        // Nothing to aim at: the request lapses and the gun counts down again.
        g->clearToShoot = true;
        entity->remove<components::Shot>();
        return;
    }
    const auto a = entity->get<components::Animation>();
    double delay = 0;
    // Without an Animation the delay stays 0, so fire runs on the timer's first update.
    if (a) {
        a->current = "shot";
        delay = kAimTime;
    }
    auto timer = std::make_shared<components::Timer>(delay);
    // Weakly: the shooter holds this callback through its Timer.
    timer->func = [shooter = std::weak_ptr<vek::ecs::Entity>(entity), p, tp, target = t->entity, g, a] {
        fire(shooter, p, tp, target, g, a);
    };
    entity->add(timer);
    // The Shot is consumed here, so one request yields exactly one timer.
    entity->remove<components::Shot>();
}

}  // namespace systems
