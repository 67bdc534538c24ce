/*
 * The menu scene. The constructor adds the engine; init gives it typing, sprite and text systems,
 * then a logo entity and two options. The play option switches to playScene's result and the quit
 * option powers the kernel off.
 */
#include "MainMenu.hpp"

#include "GameTexts.hpp"
#include "RomNeeds.hpp"
#include "TypingMenu.hpp"
#include "components/Spatial.hpp"
#include "components/Sprite.hpp"
#include "systems/DrawTextSystem.hpp"
#include "systems/SpriteSystem.hpp"
#include "vek/Error.hpp"
#include "vek/Trace.hpp"
#include "vek/VEK.hpp"
#include "vek/rom/Rom.hpp"

MainMenu::MainMenu() : engine(std::make_shared<vek::ecs::Engine>()) {
    add(engine);
    init = [this] { initScene(); };
}

void MainMenu::initScene() {
    auto font = vek->defaultFont;
    typingSystem = menu::addTyping(*this, engine, font);
    engine->addSystem(std::make_shared<systems::SpriteSystem>());
    engine->addSystem(std::make_shared<systems::DrawTextSystem>(font));

    vek::VEK* kernel = vek;
    const double w = kernel->width();
    const double h = kernel->height();
    // The logo is centred on its sprite at (w / 2, 64): (128, 64) at 256 pixels wide.
    const auto logoSprite = RomNeeds::sprite(*kernel->rom, RomNeeds::kLogo);
    auto logo = vek::ecs::Entity::of({
        std::make_shared<components::Sprite>(logoSprite, 0.5, 0.5),
        std::make_shared<components::Spatial>(w * 0.5, 64.0),
    });
    engine->add({logo});
    // play is a copy taken at init, so only a playScene set before init counts.
    engine->add({menu::option(w * 0.5, h * 0.5, std::u16string(GameTexts::kPlay), [kernel, play = playScene] {
        if (play) {
            kernel->setScene(play());
        } else {
            vek::trace("No game to start");
        }
    })});
    // The quit option sits 16 pixels below play: (128, 136) at 256 x 240.
    engine->add(
        {menu::option(w * 0.5, h * 0.5 + 16.0, std::u16string(GameTexts::kQuit), [kernel] { kernel->poweroff(); })});
}
