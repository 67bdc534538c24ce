#include "TypingMenu.hpp"

#include <utility>

#include "components/Action.hpp"
#include "components/MatchDisplay.hpp"
#include "components/Spatial.hpp"
#include "components/TypingMatch.hpp"
#include "systems/MatchActionSystem.hpp"
#include "systems/TypingMatchDisplaySystem.hpp"

namespace menu {

std::shared_ptr<systems::TypingSystem> addTyping(vek::Scene& scene, const std::shared_ptr<vek::ecs::Engine>& engine,
                                                 const std::shared_ptr<vek::text::Font>& font, KeyHook first) {
    auto typing = engine->addSystem(std::make_shared<systems::TypingSystem>(font));
    engine->addSystem(std::make_shared<systems::MatchActionSystem>());
    engine->addSystem(std::make_shared<systems::TypingMatchDisplaySystem>(font));
    // A word's action may make the kernel let go of the scene in the middle of this call, so the hook
    // holds the typing system and its engine itself.
    scene.keyboardEvent = [typing, eng = engine, first = std::move(first)](const vek::input::KeyboardEvent& e) {
        if (first) first(e);
        typing->keyEvent(e);
    };
    return typing;
}

vek::ecs::EntityPtr option(double x, double y, std::u16string word, std::function<void()> action) {
    return vek::ecs::Entity::of({
        std::make_shared<components::Spatial>(x, y),
        std::make_shared<components::TypingMatch>(std::move(word)),
        std::make_shared<components::MatchDisplay>(0.0),
        std::make_shared<components::Action>(std::move(action)),
    });
}

}  // namespace menu
