/*
 * Grows a random dungeon on a grid and assigns its boss room and key room. The constructor places
 * the entrance in a random cell, and expandFromRoom grows a tree of connected rooms outward from
 * it, depth first. build then collects the rooms, orders them by level, chooses the boss and key
 * rooms and scales the levels. Rooms point at each other through connected and bossRoom, so unlink
 * clears those links when the World ends, and also when build throws.
 */
#include "World.hpp"

#include <algorithm>
#include <utility>

#include "WordProvider.hpp"
#include "plat/Heap.hpp"
#include "vek/Error.hpp"
#include "vek/tools/Numbers.hpp"
#include "vek/tools/RNG.hpp"

using vek::tools::RNG;

namespace {

// An index below n from a platform draw, safe for a source that strays outside [0, 1).
int platformIndex(int n) {
    // Flooring draw * n maps [0, 1) onto 0..n-1, and the clamp pulls any stray draw back into
    // range; for n = 4, a draw of 0.99 gives 3.
    const int i = vek::tools::floorToInt(RNG::platformRandom() * n);
    return std::clamp(i, 0, n - 1);
}

}  // namespace

World::World(int lines, int cols) : lines(lines), cols(cols) {
    const plat::heap::Task stage("building the dungeon");
    if (lines < 1 || cols < 1) throw vek::Error("A world needs at least one line and one column");
    // Every cell starts null, meaning no room.
    roomsMap.assign(lines, std::vector<std::shared_ptr<Room>>(cols));

    const int line = platformIndex(lines);
    const int col = platformIndex(cols);
    entrance = std::make_shared<Room>();
    // The entrance is the only room that starts visited and cleared, at level 0.
    entrance->visited = true;
    entrance->cleared = true;
    entrance->level = 0;
    roomsMap[line][col] = entrance;

    // The entrance asks for 4, so it takes every free neighbour it has.
    expandFromRoom(line, col, 4);
    try {
        build();
    } catch (...) {
        unlink();  // no destructor runs for a half-built world
        // The error is rethrown so that the caller still sees it after the links are cut.
        throw;
    }
}

void World::build() {
    for (const auto& row : roomsMap)
        for (const auto& room : row)
            if (room) allRooms.push_back(room);
    // The sort is stable, so rooms of equal level keep the grid's row-major order.
    std::stable_sort(allRooms.begin(), allRooms.end(),
                     [](const auto& a, const auto& b) { return a->level < b->level; });

    // allRooms holds at least the entrance, so back() exists and is one of the deepest rooms.
    const double max = allRooms.back()->level;
    std::vector<std::shared_ptr<Room>> deepest;
    for (const auto& r : allRooms)
        if (r->level == max) deepest.push_back(r);
    // deepest holds at least allRooms.back(), so this choice always has a room to return.
    const auto boss = *RNG::oneof(deepest);

    std::vector<std::shared_ptr<Room>> keyCandidates;
    for (const auto& r : allRooms)
        if (r != boss && r != entrance) keyCandidates.push_back(r);
    // On a 1x2 grid the only room besides the entrance is the boss room, so this choice is empty.
    const auto key = RNG::oneof(keyCandidates);
    // A grid this small has no room for both: the boss would be the entrance, or the key nowhere.
    if (!key) throw vek::Error("The world is too small for a boss room and a key room");

    (*key)->bossRoom = boss;
    (*key)->hasKey = true;
    boss->isBoss = true;
    boss->locked = true;
    // rnd throws on an empty word list, and the constructor's catch then unlinks the rooms.
    boss->lock = components::word(WordProvider::instance().rnd());

    // max is at least 1 here, because with the entrance alone the key check above has already
    // thrown. A level of 2 out of 4 becomes 0.5.
    for (const auto& r : allRooms) r->level /= max;
}

World::~World() { unlink(); }

void World::unlink() {
    for (const auto& row : roomsMap)
        for (const auto& r : row) {
            if (!r) continue;
            // Both the neighbour links and the key room's bossRoom pointer are cleared.
            for (auto& [dir, n] : r->connected) n = nullptr;
            r->bossRoom = nullptr;
        }
}

void World::expandFromRoom(int line, int col, int count) {
    const auto room = roomsMap[line][col];
    auto candidates = getEmptyNeighbours(line, col);

    std::vector<Offset> chosen;
    // Each pick pops its candidate, so up to count distinct free neighbours are chosen, or fewer
    // when fewer sides are free.
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        // Fisher-Yates on the platform source: a fixed number of draws per shuffle.
        for (int j = static_cast<int>(candidates.size()) - 1; j > 0; --j)
            std::swap(candidates[j], candidates[platformIndex(j + 1)]);
        chosen.push_back(candidates.back());
        candidates.pop_back();
    }

    for (const Offset& o : chosen) {
        auto next = std::make_shared<Room>();
        next->level = room->level + 1;
        roomsMap[line + o[0]][col + o[1]] = next;
        room->connect(toDir(o), next);
    }
    // Every child is placed before the first grows, so siblings never grow into each other's cells.
    for (const Offset& o : chosen) expandFromRoom(line + o[0], col + o[1], *RNG::oneof(std::array{1, 2, 3}));
}

std::vector<World::Offset> World::getEmptyNeighbours(int line, int col) const {
    // The order is fixed; the shuffle in expandFromRoom is what makes the choice random.
    static constexpr std::array<Offset, 4> kOrder = {Offset{-1, 0}, Offset{1, 0}, Offset{0, -1}, Offset{0, 1}};
    std::vector<Offset> out;
    for (const Offset& o : kOrder) {
        const int l = line + o[0];
        const int c = col + o[1];
        // The bounds are checked before roomsMap is indexed.
        if (l >= 0 && l < lines && c >= 0 && c < cols && !roomsMap[l][c]) out.push_back(o);
    }
    return out;
}

Dir World::toDir(const Offset& offset) {
    if (offset[0] == -1) return Dir::UP;
    if (offset[0] == 1) return Dir::DOWN;
    // Offsets from getEmptyNeighbours with a row change of 0 differ only by column: {0, 1} gives
    // RIGHT.
    return offset[1] == -1 ? Dir::LEFT : Dir::RIGHT;
}
