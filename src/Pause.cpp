#include "Pause.hpp"

#include "components/Action.hpp"
#include "components/MatchDisplay.hpp"
#include "components/Spatial.hpp"
#include "components/TypingMatch.hpp"
#include "systems/MatchActionSystem.hpp"
#include "systems/TypingMatchDisplaySystem.hpp"
#include "vek/VEK.hpp"
#include "vek/input/Key.hpp"
#include "vek/text/Text.hpp"

namespace {

vek::ecs::EntityPtr option(const char16_t* word, double x, double y, std::function<void()> action) {
    return vek::ecs::Entity::of({
        std::make_shared<components::TypingMatch>(word),
        std::make_shared<components::Spatial>(x, y),
        std::make_shared<components::MatchDisplay>(0.0),
        std::make_shared<components::Action>(std::move(action)),
    });
}

}  // namespace

Pause::Pause() : engine(std::make_shared<vek::ecs::Engine>()) {
    init = [this] { initScene(); };
    // Before init has run there is no typing system: only Escape counts.
    keyboardEvent = [this](const vek::input::KeyboardEvent& e) {
        if (e.type == vek::input::KeyboardEvent::Type::KEY_DOWN && e.keyCode == vek::input::Key::ESCAPE && vek)
            vek->popScene();
    };
}

void Pause::initScene() {
    vek::VEK* kernel = vek;
    auto font = kernel->defaultFont;
    const double w = kernel->width();
    const double h = kernel->height();

    const std::u16string titleText = u"Пауза";
    auto title = std::make_shared<vek::text::Text>(font, titleText);
    title->x = (w - 8.0 * static_cast<double>(titleText.size())) * 0.5;
    title->y = h * 0.5;
    addRenderable(title);

    typingSystem = engine->addSystem(std::make_shared<systems::TypingSystem>(font));
    engine->addSystem(std::make_shared<systems::MatchActionSystem>());
    engine->addSystem(std::make_shared<systems::TypingMatchDisplaySystem>(font));

    engine->add({option(u"продолжить", w * 0.5, h * 0.5 + 16.0, [kernel] { kernel->popScene(); })});
    engine->add({option(u"выход", w * 0.5, h * 0.5 + 32.0, [kernel] { kernel->poweroff(); })});
    add(engine);

    // popScene lets go of this scene, so the hook keeps the typing system and its engine alive
    // itself for the rest of the call; the Escape goes on to the typing system too.
    keyboardEvent = [kernel, typing = typingSystem, eng = engine](const vek::input::KeyboardEvent& e) {
        if (e.type == vek::input::KeyboardEvent::Type::KEY_DOWN && e.keyCode == vek::input::Key::ESCAPE)
            kernel->popScene();
        typing->keyEvent(e);
    };
}
