#pragma once
// One room of the dungeon: its flags and depth, the neighbours behind its doors, its 16 x 11 tile
// map on the tileset "dungeon" (built on first showing, then kept), and the enemies it spawns.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Dir.hpp"
#include "components/Word.hpp"
#include "vek/ecs/Entity.hpp"

namespace vek {
class VEK;
}
namespace vek::tiles {
class Tilemap;
}

// Always held by shared pointer (make_shared): a door links both rooms.
class Room : public std::enable_shared_from_this<Room> {
public:
    using Cell = std::array<int, 2>;  // [col, row] of the room's tile map

    static constexpr int kCols = 16;
    static constexpr int kRows = 11;
    static constexpr int kCentreCol = 7;
    static constexpr int kCentreRow = 5;

    static const std::map<Dir, Cell> DOOR_TILE;
    static const std::map<Dir, int> DOOR_TILE_INDEX_CLOSE;
    static const std::map<Dir, int> DOOR_TILE_INDEX_OPEN;

    Room();

    // Links both ways: dir here, the opposite side in the other room.
    void connect(Dir dir, const std::shared_ptr<Room>& room);
    // Door tiles of every linked side closed; open skips a locked neighbour's side too.
    void closeDoors();
    void openDoors();
    // Builds the map: random floor, walls, corners, then the door tiles. Throws vek::Error when
    // the ROM has no tileset "dungeon".
    void initTilemap(vek::VEK& vek);
    // New enemy entities at (0, 0), in no engine yet: the boss alone, or int(level * 4) + 1
    // skeletons with their coins, one of them also carrying the key in the key room.
    std::vector<vek::ecs::EntityPtr> spawnEnemies(vek::VEK& vek);
    vek::ecs::EntityPtr createSkeleton(vek::VEK& vek);
    vek::ecs::EntityPtr createBoss(vek::VEK& vek);

    bool cleared = false;
    bool visited = false;
    std::shared_ptr<vek::tiles::Tilemap> tilemap;  // null until first shown
    double level = 0;                              // depth in doors; 0 to 1 once the world is built
    bool hasKey = false;
    bool locked = false;
    components::Word lock;  // the boss room's word, shared with its key and its door; null elsewhere
    bool isBoss = false;
    std::shared_ptr<Room> bossRoom;  // in the key room only
    // All four sides always present, null where there is no door. The links form cycles of
    // shared pointers; the world breaks them when it goes (rooms linked by hand need the same).
    std::map<Dir, std::shared_ptr<Room>> connected;

private:
    void setDoorTiles(const std::map<Dir, int>& indices, bool skipLocked);
};
