#include "Pause.hpp"

#include "GameTexts.hpp"
#include "TypingMenu.hpp"
#include "vek/VEK.hpp"
#include "vek/text/Text.hpp"

Pause::Pause() : engine(std::make_shared<vek::ecs::Engine>()) {
    init = [this] { initScene(); };
    // Escape is most often still down from the press that opened this menu.
    enter = [this] { escape_.sync(*vek->keyboard); };
}

void Pause::initScene() {
    vek::VEK* kernel = vek;
    auto font = kernel->defaultFont;
    const double w = kernel->width();
    const double h = kernel->height();

    const std::u16string titleText(GameTexts::kPause);
    auto title = std::make_shared<vek::text::Text>(font, titleText);
    const double glyph = font ? font->tileset->tileSize : 0.0;
    title->x = (w - glyph * static_cast<double>(titleText.size())) * 0.5;
    title->y = h * 0.5;
    addRenderable(title);

    // A fresh press of Escape returns at once, its repeats do not; either goes on to the typing system,
    // which ignores it.
    typingSystem = menu::addTyping(*this, engine, font, [this, kernel](const vek::input::KeyboardEvent& e) {
        if (escape_(e)) kernel->popScene();
    });
    engine->add(
        {menu::option(w * 0.5, h * 0.5 + 16.0, std::u16string(GameTexts::kResume), [kernel] { kernel->popScene(); })});
    engine->add(
        {menu::option(w * 0.5, h * 0.5 + 32.0, std::u16string(GameTexts::kQuit), [kernel] { kernel->poweroff(); })});
    add(engine);
}
