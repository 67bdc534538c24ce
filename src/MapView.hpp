#pragma once
// The dungeon map, shown while Tab is held: the visited rooms drawn outward from the player's room,
// with marks for the entrance, the player, and a lock or a question mark for each unexplored door.
#include <memory>
#include <vector>

#include "Room.hpp"
#include "World.hpp"
#include "vek/Scene.hpp"

class MapView : public vek::Scene {
public:
    MapView(std::shared_ptr<World> world, std::shared_ptr<Room> fromRoom);

    std::vector<std::shared_ptr<Room>> rendered;  // rooms already drawn this frame
    std::shared_ptr<Room> fromRoom;               // drawn at the centre with the player mark
    std::shared_ptr<World> world;

    // Rebuilt every frame; the lists are not drawn.
    void render(vek::display::FrameBuffer& frameBuffer) override;
    // The room centred at (x, y), after its lines and its neighbours: visited ones recursively,
    // the others as one lock or question icon each.
    void renderRoom(vek::display::FrameBuffer& frameBuffer, int x, int y, const std::shared_ptr<Room>& room);
};
