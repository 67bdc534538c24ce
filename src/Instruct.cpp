/*
 * The instruction scene. init adds the typing system and one option, whose action switches to
 * nextScene's result. render draws the engine first, then the hint lines joined into one text.
 */
#include "Instruct.hpp"

#include <utility>

#include "GameTexts.hpp"
#include "Screens.hpp"
#include "TypingMenu.hpp"
#include "vek/VEK.hpp"
#include "vek/text/Text.hpp"

Instruct::Instruct() : engine(std::make_shared<vek::ecs::Engine>()), nextScene(screens::mainMenu) {
    init = [this] { initScene(); };
}

void Instruct::initScene() {
    typingSystem = menu::addTyping(*this, engine, vek->defaultFont);
    vek::VEK* kernel = vek;
    const double w = kernel->width();
    const double h = kernel->height();
    // The option sits at the screen's centre, (128, 120) at 256 x 240. Its action holds a copy of
    // nextScene, so later changes to the field do not reach it.
    engine->add({menu::option(w * 0.5, h * 0.5, std::u16string(GameTexts::kGoOn), [kernel, next = nextScene] {
        if (next) kernel->setScene(next());
    })});
    add(engine);
}

void Instruct::render(vek::display::FrameBuffer& frameBuffer) {
    vek::Scene::render(frameBuffer);
    const auto font = vek ? vek->defaultFont : nullptr;
    if (!font) return;
    // Joined once: render runs every frame.
    static const vek::text::Lines text = [] {
        std::u16string joined;
        for (std::size_t i = 0; i < GameTexts::kHint.size(); ++i) {
            // Newlines go only between lines: seven lines give six newlines.
            if (i > 0) joined += u'\n';
            joined += GameTexts::kHint[i];
        }
        return vek::text::Lines(std::move(joined));
    }();
    vek::text::Text::drawText(frameBuffer, *font, text, 16, 32);
}
