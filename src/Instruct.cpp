#include "Instruct.hpp"

#include "MainMenu.hpp"
#include "components/Action.hpp"
#include "components/MatchDisplay.hpp"
#include "components/Spatial.hpp"
#include "components/TypingMatch.hpp"
#include "systems/MatchActionSystem.hpp"
#include "systems/TypingMatchDisplaySystem.hpp"
#include "vek/VEK.hpp"
#include "vek/text/Text.hpp"

// The double spaces are part of the text: they line the words up on screen.
const std::array<std::u16string, 7> Instruct::hintText = {
    u"В игре не задействована мышь.",
    u"",
    u"Текстовое поле, вроде  этого,",
    u"используется  для  активации",
    u"различных действий.",
    u"",
    u"Нужно просто напечатать текст:",
};

Instruct::Instruct() : engine(std::make_shared<vek::ecs::Engine>()) {
    init = [this] { initScene(); };
}

void Instruct::initScene() {
    auto font = vek->defaultFont;
    typingSystem = engine->addSystem(std::make_shared<systems::TypingSystem>(font));
    engine->addSystem(std::make_shared<systems::MatchActionSystem>());
    engine->addSystem(std::make_shared<systems::TypingMatchDisplaySystem>(font));

    // The hook may outlive the scene by one call (the kernel lets go of a scene it leaves), so it
    // holds what it uses itself.
    keyboardEvent = [typing = typingSystem, eng = engine](const vek::input::KeyboardEvent& e) { typing->keyEvent(e); };

    vek::VEK* kernel = vek;
    const double w = kernel->width();
    const double h = kernel->height();
    auto option = vek::ecs::Entity::of({
        std::make_shared<components::Spatial>(w * 0.5, h * 0.5),
        std::make_shared<components::TypingMatch>(u"понятно"),
        std::make_shared<components::MatchDisplay>(0.0),
        std::make_shared<components::Action>([kernel] { kernel->setScene(std::make_shared<MainMenu>()); }),
    });
    engine->add({option});
    add(engine);
}

void Instruct::render(vek::display::FrameBuffer& frameBuffer) {
    vek::Scene::render(frameBuffer);
    const auto font = vek ? vek->defaultFont : nullptr;
    if (!font) return;
    // Joined once: render runs every frame.
    static const std::u16string text = [] {
        std::u16string joined;
        for (std::size_t i = 0; i < hintText.size(); ++i) {
            if (i > 0) joined += u'\n';
            joined += hintText[i];
        }
        return joined;
    }();
    vek::text::Text::drawText(frameBuffer, *font, text, 16, 32);
}
