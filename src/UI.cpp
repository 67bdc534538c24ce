/*
 * Draws the HUD for the player it is given. It shows one heart per whole point of health along the
 * top left, a fixed map hint near the bottom, and each key in the inventory as its word
 * right-aligned with an animated key sprite before it. The inventory is looked up once, in the
 * constructor, and update only advances the key animation.
 */
#include "UI.hpp"

#include <cstdint>

#include "GameTexts.hpp"
#include "RomNeeds.hpp"
#include "components/Health.hpp"
#include "components/Item.hpp"
#include "vek/ColorMap.hpp"
#include "vek/VEK.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/display/Sprite.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/text/Text.hpp"
#include "vek/tools/Numbers.hpp"

UI::UI(vek::VEK& kernel, vek::ecs::EntityPtr player_)
    : vek(&kernel), player(std::move(player_)), inventory(player ? player->get<components::Inventory>() : nullptr) {
    keyAnim = RomNeeds::sprite(*kernel.rom, RomNeeds::kKey)->createObject();
    keyAnim->playing = true;
}

void UI::update(double dt) {
    if (keyAnim) keyAnim->update(dt);
}

void UI::render(vek::display::FrameBuffer& fb) {
    const int w = vek->width();
    const int h = vek->height();

    const auto health = player ? player->get<components::Health>() : nullptr;
    if (const auto heart = RomNeeds::sprite(*vek->rom, RomNeeds::kLife); heart && health) {
        // Health is truncated, so 2.7 draws two hearts, at x = 2 and x = 16.
        const int lives = vek::tools::truncToInt(health->current);
        for (int i = 0; i < lives; ++i) vek::display::Sprite::drawSprite(fb, *heart, 2 + 14 * i, 2);
    }

    const auto font = vek->defaultFont;
    if (!font) return;
    static const vek::ColorMap hintColors{{8, 4}};
    static const vek::ColorMap keyColors{{8, 7}};
    static const vek::text::Lines hint{std::u16string(GameTexts::kMapHint)};
    vek::text::Text::drawText(fb, *font, hint, 2, h - 30, &hintColors);

    if (!inventory) return;
    for (std::size_t i = 0; i < inventory->items.size(); ++i) {
        const auto item = inventory->items[i];
        if (!item || item->name != components::Item::KEY) continue;
        // In 64 bits: a key word of any length ends at the right edge, with nothing to overflow.
        const std::int64_t left = w - 8 * static_cast<std::int64_t>(item->value().size());
        vek::text::Text::drawText(fb, *font, item->value(), left, h - 30, &keyColors);
        if (keyAnim)
            vek::display::SpriteObject::drawSpriteObject(fb, *keyAnim, static_cast<double>(left) - keyAnim->width - 2,
                                                         h - 28);
    }
}
