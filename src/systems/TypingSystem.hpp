#pragma once
// The one typed line of an engine: key events change it, each change matches it against every word,
// and it is drawn centred at the bottom of the screen with a blinking cursor.
#include <memory>
#include <string>

#include "vek/ecs/System.hpp"
#include "vek/input/KeyboardEvent.hpp"
#include "vek/text/Font.hpp"
#include "vek/text/Lines.hpp"
#include "vek/timeline/Timeline.hpp"

namespace systems {

class TypingSystem : public vek::ecs::System {
    VEK_ECS_CLASS("systems.TypingSystem")

    explicit TypingSystem(std::shared_ptr<vek::text::Font> font);

    // Text input appends, Backspace deletes (with Ctrl: back to the last space); both then match
    // again. Ctrl down and up only track the modifier; other keys change nothing.
    void keyEvent(const vek::input::KeyboardEvent& event);
    // Lower-cases the line and matches it as a prefix against every word; a full match clears the
    // line but leaves the completed words fully matched until the next change.
    void updateInput();

    // Only the cursor's timeline; there is no per-entity step.
    void update(double dt) override;
    void render(vek::display::FrameBuffer& frameBuffer) override;

    std::shared_ptr<vek::text::Font> font;  // null draws nothing
    vek::timeline::Timeline timeline;
    vek::text::Lines typed;
    bool showCursor = false;
    bool ctrl = false;
};

}  // namespace systems
