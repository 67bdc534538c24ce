#include "MainMenu.hpp"

#include "Game.hpp"
#include "components/Action.hpp"
#include "components/MatchDisplay.hpp"
#include "components/Spatial.hpp"
#include "components/Sprite.hpp"
#include "components/TypingMatch.hpp"
#include "systems/DrawTextSystem.hpp"
#include "systems/MatchActionSystem.hpp"
#include "systems/SpriteSystem.hpp"
#include "systems/TypingMatchDisplaySystem.hpp"
#include "vek/Error.hpp"
#include "vek/VEK.hpp"
#include "vek/rom/Rom.hpp"

namespace {

vek::ecs::EntityPtr option(double x, double y, const char16_t* word, std::function<void()> action) {
    return vek::ecs::Entity::of({
        std::make_shared<components::Spatial>(x, y),
        std::make_shared<components::MatchDisplay>(0.0),
        std::make_shared<components::TypingMatch>(word),
        std::make_shared<components::Action>(std::move(action)),
    });
}

}  // namespace

MainMenu::MainMenu() : engine(std::make_shared<vek::ecs::Engine>()) {
    add(engine);
    init = [this] { initScene(); };
}

void MainMenu::initScene() {
    auto font = vek->defaultFont;
    engine->addSystem(std::make_shared<systems::TypingMatchDisplaySystem>(font));
    typingSystem = engine->addSystem(std::make_shared<systems::TypingSystem>(font));
    engine->addSystem(std::make_shared<systems::MatchActionSystem>());
    engine->addSystem(std::make_shared<systems::SpriteSystem>());
    engine->addSystem(std::make_shared<systems::DrawTextSystem>(font));

    keyboardEvent = [typing = typingSystem, eng = engine](const vek::input::KeyboardEvent& e) { typing->keyEvent(e); };

    vek::VEK* kernel = vek;
    const double w = kernel->width();
    const double h = kernel->height();
    const auto logoSprite = kernel->rom->sprites.get("logo");
    if (!logoSprite) throw vek::Error("No sprite \"logo\" in the ROM");
    auto logo = vek::ecs::Entity::of({
        std::make_shared<components::Sprite>(logoSprite, 0.5, 0.5),
        std::make_shared<components::Spatial>(w * 0.5, 64.0),
    });
    engine->add({logo});
    engine->add({option(w * 0.5, h * 0.5, u"играть", [kernel] { kernel->setScene(std::make_shared<Game>()); })});
    engine->add({option(w * 0.5, h * 0.5 + 16.0, u"выход", [kernel] { kernel->poweroff(); })});
}
