/*
 * Builds one room of the dungeon and the entities it holds. connect links two rooms both ways, and
 * the door tiles of initTilemap, closeDoors and openDoors are drawn only for sides linked by then,
 * so rooms are connected before their maps are built. spawnEnemies gives either the boss alone or
 * skeletons that each carry coins, and in the key room one of them also carries the key. Every
 * sprite and the tileset come through RomNeeds, so a missing required asset throws Refusal naming
 * it instead of failing later on a null pointer.
 */
#include "Room.hpp"

#include <algorithm>
#include <utility>

#include "RomNeeds.hpp"
#include "WordProvider.hpp"
#include "components/Animation.hpp"
#include "components/DirSprite.hpp"
#include "components/Direction.hpp"
#include "components/Gun.hpp"
#include "components/Health.hpp"
#include "components/Item.hpp"
#include "components/Loot.hpp"
#include "components/LootContainer.hpp"
#include "components/MatchDisplay.hpp"
#include "components/Spatial.hpp"
#include "components/Sprite.hpp"
#include "vek/Error.hpp"
#include "vek/VEK.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/display/Sprite.hpp"
#include "vek/display/SpriteObject.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/tiles/Tilemap.hpp"
#include "vek/tiles/Tileset.hpp"
#include "vek/tools/Numbers.hpp"
#include "vek/tools/RNG.hpp"

using vek::ecs::Entity;
using vek::ecs::EntityPtr;
using vek::tools::RNG;

namespace {

// Tile indices into the tileset "dungeon", passed to Tilemap::set; the floor takes one of kFloor's
// three at random per cell.
constexpr int kTopWall = 3;
constexpr int kBottomWall = 32;
constexpr int kLeftWall = 30;
constexpr int kRightWall = 27;
constexpr std::array<int, 3> kFloor = {1, 20, 21};
constexpr int kTopLeft = 29;
constexpr int kBottomLeft = 31;
constexpr int kTopRight = 28;
constexpr int kBottomRight = 33;
// Door tiles per side; setDoorTiles looks every side up with at(), so all four sides must stay
// listed in both tables.
constexpr std::array<std::pair<Dir, int>, 4> kDoorsClosed = {
    {{Dir::LEFT, 34}, {Dir::RIGHT, 35}, {Dir::UP, 22}, {Dir::DOWN, 36}}};
constexpr std::array<std::pair<Dir, int>, 4> kDoorsOpen = {
    {{Dir::LEFT, 37}, {Dir::RIGHT, 38}, {Dir::UP, 23}, {Dir::DOWN, 39}}};

// The highest tile a room's map draws.
constexpr int highestTile() {
    // With these values the highest is 39 (the open door facing down), one below
    // RomNeeds::kDungeonTiles of 40.
    int highest = std::max({kTopWall, kBottomWall, kLeftWall, kRightWall, kTopLeft, kBottomLeft, kTopRight,
                            kBottomRight, std::max({kFloor[0], kFloor[1], kFloor[2]})});
    for (const auto& doors : {kDoorsClosed, kDoorsOpen})
        for (const auto& door : doors) highest = std::max(highest, door.second);
    return highest;
}
// The ROM is checked for these tiles, and no more.
static_assert(highestTile() < RomNeeds::kDungeonTiles, "the rooms draw a tile that RomNeeds does not ask for");

// Each skeleton's word display sits kSkeletonWordShift px above it; the boss's display has its own
// shift of kBossWordShift.
constexpr int kSkeletonHealth = 10;
constexpr double kSkeletonWordShift = 18;  // px above the skeleton
constexpr int kBossHealth = 100;
constexpr double kBossWordShift = 80;

// A missing sprite is a damaged ROM: say which one, rather than fail on a null object.
std::shared_ptr<vek::display::Sprite> romSprite(vek::VEK& vek, const RomNeeds::Asset& asset) {
    return RomNeeds::sprite(*vek.rom, asset);
}

}  // namespace

// Mid-edge cells of the 16 x 11 map: column 0 or 15 on row kCentreRow, and row 0 or 10 on column
// kCentreCol.
const std::map<Dir, Room::Cell> Room::DOOR_TILE = {
    {Dir::LEFT, {0, 5}}, {Dir::RIGHT, {15, 5}}, {Dir::UP, {7, 0}}, {Dir::DOWN, {7, 10}}};
const std::map<Dir, int> Room::DOOR_TILE_INDEX_CLOSE(kDoorsClosed.begin(), kDoorsClosed.end());
const std::map<Dir, int> Room::DOOR_TILE_INDEX_OPEN(kDoorsOpen.begin(), kDoorsOpen.end());

Room::Room() {
    // Every side reads null until connect links it.
    for (Dir d : kAllDirs) connected[d] = nullptr;
}

void Room::connect(Dir dir, const std::shared_ptr<Room>& room) {
    connected[dir] = room;
    // Needs this room owned by a shared_ptr: shared_from_this throws otherwise. A null room clears
    // only this side.
    if (room) room->connected[otherSide(dir)] = shared_from_this();
}

void Room::setDoorTiles(const std::map<Dir, int>& indices, bool skipLocked) {
    // No map until the room is first shown; initTilemap draws the door state then.
    if (!tilemap) return;
    for (Dir d : kAllDirs) {
        const auto& n = connected[d];
        // openDoors passes skipLocked, so the side towards a locked neighbour keeps the closed
        // tile.
        if (!n || (skipLocked && n->locked)) continue;
        const Cell c = DOOR_TILE.at(d);
        tilemap->set(c[0], c[1], indices.at(d));
    }
}

void Room::closeDoors() { setDoorTiles(DOOR_TILE_INDEX_CLOSE, false); }

void Room::openDoors() { setDoorTiles(DOOR_TILE_INDEX_OPEN, true); }

void Room::initTilemap(vek::VEK& vek) {
    auto tileset = RomNeeds::tileset(*vek.rom, RomNeeds::kDungeon);
    tilemap = vek.createTilemap(std::nullopt, tileset, kCols, kRows);
    tilemap->wrap = false;
    // Centred vertically in the frame buffer; x is left as the tilemap sets it.
    tilemap->y = (vek.frameBuffer->height() - tilemap->pixelHeight()) * 0.5;

    // The floor first: its draws come before any other of this map.
    for (int row = 1; row <= kRows - 2; ++row)
        for (int col = 1; col <= kCols - 2; ++col) tilemap->set(col, row, *RNG::oneof(kFloor));

    // Corners and walls overwrite the edge cells, and the door tiles set afterwards replace wall
    // tiles at DOOR_TILE.
    tilemap->set(0, 0, kTopLeft);
    tilemap->set(0, kRows - 1, kBottomLeft);
    tilemap->set(kCols - 1, 0, kTopRight);
    tilemap->set(kCols - 1, kRows - 1, kBottomRight);
    for (int col = 1; col <= kCols - 2; ++col) {
        tilemap->set(col, 0, kTopWall);
        tilemap->set(col, kRows - 1, kBottomWall);
    }
    for (int row = 1; row <= kRows - 2; ++row) {
        tilemap->set(0, row, kLeftWall);
        tilemap->set(kCols - 1, row, kRightWall);
    }
    // Closed everywhere, then opened except towards a locked neighbour.
    closeDoors();
    openDoors();
}

std::vector<EntityPtr> Room::spawnEnemies(vek::VEK& vek) {
    if (isBoss) return {createBoss(vek)};

    std::vector<EntityPtr> list;
    // Level 0 gives 1 skeleton, 0.5 gives 3, 1 gives 5.
    const int skeletons = vek::tools::truncToInt(level * 4) + 1;
    for (int i = 0; i < skeletons; ++i) {
        std::vector<EntityPtr> coins;
        const int n = RNG::rangei(1, 4);
        for (int c = 0; c < n; ++c) {
            coins.push_back(Entity::of({std::make_shared<components::Spatial>(0, 0),
                                        std::make_shared<components::Sprite>(romSprite(vek, RomNeeds::kCoin), 0.5, 0.5),
                                        std::make_shared<components::Loot>()}));
        }
        auto skeleton = createSkeleton(vek);
        // Placed at (0, 0); the room's scene positions them.
        skeleton->add(std::make_shared<components::Spatial>(0, 0));
        skeleton->add(std::make_shared<components::LootContainer>(std::move(coins)));
        list.push_back(skeleton);
    }

    // Only in the key room: the key's Item carries the boss room's lock word, the one its door
    // shares.
    if (hasKey && bossRoom) {
        auto sprite = std::make_shared<components::Sprite>(romSprite(vek, RomNeeds::kKey), 0.5, 0.5);
        sprite->sprite->playing = true;
        auto key = Entity::of({std::make_shared<components::Spatial>(0, 0), std::make_shared<components::Loot>(),
                               sprite, std::make_shared<components::Item>(components::Item::KEY, bossRoom->lock)});
        const EntityPtr holder = *RNG::oneof(list);
        auto container = holder->get<components::LootContainer>();
        // Appended to the chosen holder's loot, or put in a new container if the holder has none.
        if (container) {
            container->loot.push_back(key);
        } else {
            holder->add(std::make_shared<components::LootContainer>(std::vector<EntityPtr>{key}));
        }
    }
    return list;
}

EntityPtr Room::createSkeleton(vek::VEK& vek) {
    components::DirSprite::Sprites sprites;
    // Left and right both come from the side sprite, each from its own createObject call; only the
    // left one is flipped.
    sprites[Dir::LEFT] = romSprite(vek, RomNeeds::kSkeletonSide)->createObject();
    sprites[Dir::LEFT]->flipX = true;
    sprites[Dir::RIGHT] = romSprite(vek, RomNeeds::kSkeletonSide)->createObject();
    sprites[Dir::UP] = romSprite(vek, RomNeeds::kSkeletonBack)->createObject();
    sprites[Dir::DOWN] = romSprite(vek, RomNeeds::kSkeletonFront)->createObject();

    auto gun = std::make_shared<components::Gun>();
    gun->minDelay = 5;
    gun->maxDelay = 10;
    // Each skeleton's gun starts at a random time between 0 and 10.
    gun->time = RNG::rangef(0, 10);

    return Entity::of({std::make_shared<components::Direction>(Dir::DOWN),
                       std::make_shared<components::DirSprite>(std::move(sprites)),
                       std::make_shared<components::Animation>("idle"),
                       std::make_shared<components::Health>(kSkeletonHealth),
                       std::make_shared<components::MatchDisplay>(kSkeletonWordShift), gun});
}

EntityPtr Room::createBoss(vek::VEK& vek) {
    auto gun = std::make_shared<components::Gun>();
    gun->minDelay = 4;
    gun->maxDelay = 8;
    gun->time = 4;
    gun->speed = 10;
    // Moves the gun's first source up and adds two more, one on each side, for three in all; this
    // assumes the Gun starts with at least one source.
    gun->sources[0].y = -48;
    gun->sources.push_back({-45, -23});
    gun->sources.push_back({45, -23});

    // One sprite with no Direction or DirSprite, and its own Spatial, whereas skeletons are given
    // theirs in spawnEnemies.
    return Entity::of({std::make_shared<components::Sprite>(romSprite(vek, RomNeeds::kBoss), 0.5, 0.75),
                       std::make_shared<components::Spatial>(0, 0),
                       std::make_shared<components::MatchDisplay>(kBossWordShift),
                       std::make_shared<components::Health>(kBossHealth), gun});
}
