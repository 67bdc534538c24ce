#pragma once
// The dungeon of one game: rooms grown at random as a tree over a grid from a random entrance,
// each one door deeper than the room it grew from. One deepest room is the locked boss room; the
// enemies of one other room carry its key.
#include <array>
#include <memory>
#include <vector>

#include "Dir.hpp"
#include "Room.hpp"

class World {
public:
    using Offset = std::array<int, 2>;  // [dLine, dCol]

    // Builds the whole dungeon. Throws vek::Error when the grid cannot hold a boss room and a key
    // room apart from the entrance, or when there is no word for the lock.
    World(int lines, int cols);
    // Rooms link each other both ways; the links are cut here so the rooms can go.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Places up to count new neighbours of the room at [line][col], then grows each of them.
    void expandFromRoom(int line, int col, int count);
    // Offsets of the neighbouring cells inside the grid that hold no room: up, down, left, right.
    std::vector<Offset> getEmptyNeighbours(int line, int col) const;
    static Dir toDir(const Offset& offset);

    std::vector<std::shared_ptr<Room>> allRooms;  // by level, lowest first
    std::shared_ptr<Room> entrance;
    std::vector<std::vector<std::shared_ptr<Room>>> roomsMap;  // [line][col], null for no room
    int lines;
    int cols;

private:
    void build();
    void unlink();
};
