#include "systems/TypingSystem.hpp"

#include <algorithm>
#include <utility>

#include "GameTexts.hpp"
#include "components/TypingMatch.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/input/Key.hpp"
#include "vek/text/Text.hpp"
#include "vek/text/Utf16.hpp"
#include "vek/tools/Numbers.hpp"

namespace systems {

namespace {
constexpr double kCursorBlink = 0.5;  // s
constexpr int kCharWidth = 8;         // centring counts 8 px per character, whatever the font
constexpr int kBottomMargin = 12;     // px from the bottom edge to the line's top

bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
}  // namespace

TypingSystem::TypingSystem(std::shared_ptr<vek::text::Font> f)
    : System(vek::ecs::classes<components::TypingMatch>()), font(std::move(f)) {
    // The timeline is a member, so it never outlives this system.
    timeline.every(kCursorBlink, [this](double) { showCursor = !showCursor; });
}

void TypingSystem::keyEvent(const vek::input::KeyboardEvent& event) {
    using Type = vek::input::KeyboardEvent::Type;
    using vek::input::Key;
    switch (event.type) {
        case Type::KEY_DOWN:
            if (event.keyCode == Key::CTRL) {
                ctrl = true;
                return;
            }
            if (event.keyCode != Key::BACKSPACE) return;
            if (ctrl) {
                // The last space-separated piece goes, and the space before it.
                const auto space = typed.text().rfind(u' ');
                typed = typed.text().substr(0, space == std::u16string::npos ? 0 : space);
            } else if (!typed.empty()) {
                // One character: a surrogate pair goes whole, never leaving half of it behind.
                const std::u16string& t = typed.text();
                std::size_t cut = t.size() - 1;
                if (cut > 0 && isLowSurrogate(t[cut]) && isHighSurrogate(t[cut - 1])) --cut;
                typed = t.substr(0, cut);
            }
            updateInput();
            return;
        case Type::KEY_UP:
            if (event.keyCode == Key::CTRL) ctrl = false;
            return;
        case Type::INPUT:
            typed = typed.text() + event.text;
            updateInput();
            return;
    }
}

void TypingSystem::updateInput() {
    typed = vek::toLower(typed.text());
    bool full = false;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const auto m = entities[i]->get<components::TypingMatch>();
        if (!m) continue;
        if (m->text().text().starts_with(typed.text())) {
            m->matched = typed;
        } else {
            m->matched.clear();
        }
        if (!m->text().empty() && m->text() == typed) full = true;
    }
    // Not matched again: the completed words keep matched == text until the next change.
    if (full) typed.clear();
}

void TypingSystem::update(double dt) { timeline.update(dt); }

void TypingSystem::render(vek::display::FrameBuffer& frameBuffer) {
    if (!font) return;
    const int width = static_cast<int>(typed.size()) * kCharWidth;
    const int x = vek::tools::floorToInt((frameBuffer.width() - width) * 0.5);
    const int y = frameBuffer.height() - kBottomMargin;
    vek::text::Text::drawText(frameBuffer, *font, typed, x, y);
    if (!showCursor) return;
    // The cursor goes where one more character of the line would.
    const int s = font->tileset->tileSize;
    const std::size_t last = typed.count() - 1;
    const std::size_t tail = typed.size() - typed.start(last);
    static const vek::text::Lines cursor{std::u16string(GameTexts::kCursor)};
    vek::text::Text::drawText(frameBuffer, *font, cursor, x + static_cast<int>(tail) * s,
                              y + static_cast<int>(last) * s);
}

}  // namespace systems
