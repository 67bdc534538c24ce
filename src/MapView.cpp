/*
 * Draws a map that starts at the player's room in the frame's centre and recurses into each
 * visited neighbour. Unvisited neighbours show a lock or question icon instead. rendered lists the
 * rooms drawn this frame, so a room reached by two paths is drawn once and loops end. Tab's key-up
 * pops the scene.
 */
#include "MapView.hpp"

#include <algorithm>
#include <cmath>

#include "RomNeeds.hpp"
#include "vek/Palette.hpp"
#include "vek/VEK.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/display/Painter.hpp"
#include "vek/display/Sprite.hpp"
#include "vek/input/Key.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/tools/Numbers.hpp"

namespace {

using vek::display::Sprite;
using vek::tools::floorToInt;

int lineColor(const vek::VEK& kernel) {
    const auto& palette = kernel.rom->palette;
    // Without a palette, lines use colour index 0.
    return palette ? palette->brightestIndex() : 0;
}

}  // namespace

MapView::MapView(std::shared_ptr<World> world_, std::shared_ptr<Room> fromRoom_)
    : fromRoom(std::move(fromRoom_)), world(std::move(world_)) {
    keyboardEvent = [this](const vek::input::KeyboardEvent& e) {
        if (e.type == vek::input::KeyboardEvent::Type::KEY_UP && e.keyCode == vek::input::Key::TAB && vek)
            vek->popScene();  // lets go of this scene: nothing of it is touched afterwards
    };
}

void MapView::render(vek::display::FrameBuffer& frameBuffer) {
    frameBuffer.clear(clearColorIndex.value_or(0));
    // Cleared every frame, so each frame walks afresh from the player's room.
    rendered.clear();
    if (!vek || !fromRoom) return;
    renderRoom(frameBuffer, floorToInt(frameBuffer.width() * 0.5), floorToInt(frameBuffer.height() * 0.5), fromRoom);
}

void MapView::renderRoom(vek::display::FrameBuffer& fb, int x, int y, const std::shared_ptr<Room>& room) {
    // A missing sprite draws nothing and measures 0.
    const vek::rom::Rom& rom = *vek->rom;
    const auto roomIcon = RomNeeds::sprite(rom, RomNeeds::kMapRoom);
    const double w = roomIcon ? roomIcon->width : 0;
    const double h = roomIcon ? roomIcon->height : 0;

    rendered.push_back(room);
    for (const auto& [side, n] : room->connected) {
        // A room is added to rendered before its neighbours are walked, so a link back to it is
        // skipped.
        if (!n || std::find(rendered.begin(), rendered.end(), n) != rendered.end()) continue;
        const auto v = dirV(side);
        // The line runs 4 pixels past the icon's half-size: for a 16-wide icon, going RIGHT from x
        // = 128, it ends at 128 + 8 + 4 = 140.
        vek::display::Painter::line(fb, x, y, floorToInt((w * 0.5 + 4) * v.x + x), floorToInt((h * 0.5 + 4) * v.y + y),
                                    lineColor(*vek));
        if (n->visited) {
            // A neighbour's centre is one icon plus 3 pixels away: 16 + 3 = 19 for a 16-wide icon.
            renderRoom(fb, x + v.x * (static_cast<int>(w) + 3), y + v.y * (static_cast<int>(h) + 3), n);
            continue;
        }
        const auto icon = RomNeeds::sprite(rom, n->locked ? RomNeeds::kMapLock : RomNeeds::kMapQuestion);
        if (!icon) continue;
        const double iw = icon->width;
        const double ih = icon->height;
        // The icon's centre is half the room icon, plus 5, plus half its own size out. With a room
        // 16 wide, an icon 8 wide and RIGHT from 128: centre 128 + 8 + 5 + 4 = 145, left edge 141.
        Sprite::drawSprite(fb, *icon, floorToInt((w * 0.5 + 5 + iw * 0.5) * v.x + x - iw * 0.5),
                           floorToInt((h * 0.5 + 5 + ih * 0.5) * v.y + y - ih * 0.5));
    }
    // The room icon is drawn after this room's lines, so it covers their inner ends.
    if (roomIcon) Sprite::drawSprite(fb, *roomIcon, floorToInt(x - w * 0.5), floorToInt(y - h * 0.5));
    if (world && room == world->entrance) {
        // Both marks are drawn through the sprite's pivot at the room's centre. The player mark
        // comes last, so it shows on top when the entrance is the current room.
        if (const auto mark = RomNeeds::sprite(rom, RomNeeds::kMapEnter)) Sprite::drawSpritePivot(fb, *mark, x, y);
    }
    if (room == fromRoom) {
        if (const auto mark = RomNeeds::sprite(rom, RomNeeds::kMapPlayer)) Sprite::drawSpritePivot(fb, *mark, x, y);
    }
}
