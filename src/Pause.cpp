#include "Pause.hpp"

#include "TypingMenu.hpp"
#include "vek/VEK.hpp"
#include "vek/input/Key.hpp"
#include "vek/text/Text.hpp"

Pause::Pause() : engine(std::make_shared<vek::ecs::Engine>()) {
    init = [this] { initScene(); };
}

void Pause::initScene() {
    vek::VEK* kernel = vek;
    auto font = kernel->defaultFont;
    const double w = kernel->width();
    const double h = kernel->height();

    const std::u16string titleText = u"Пауза";
    auto title = std::make_shared<vek::text::Text>(font, titleText);
    const double glyph = font ? font->tileset->tileSize : 0.0;
    title->x = (w - glyph * static_cast<double>(titleText.size())) * 0.5;
    title->y = h * 0.5;
    addRenderable(title);

    // Escape returns at once, then goes on to the typing system, which ignores it.
    typingSystem = menu::addTyping(*this, engine, font, [kernel](const vek::input::KeyboardEvent& e) {
        if (e.type == vek::input::KeyboardEvent::Type::KEY_DOWN && e.keyCode == vek::input::Key::ESCAPE)
            kernel->popScene();
    });
    engine->add({menu::option(w * 0.5, h * 0.5 + 16.0, u"продолжить", [kernel] { kernel->popScene(); })});
    engine->add({menu::option(w * 0.5, h * 0.5 + 32.0, u"выход", [kernel] { kernel->poweroff(); })});
    add(engine);
}
