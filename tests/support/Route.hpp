#pragma once
// The automatic player's way through the dungeon, read from the game's state as the screen shows it:
// where to go, which door a word stands at, and the first door on the way.
#include <memory>
#include <optional>
#include <string>

#include "Dir.hpp"
#include "vek/ecs/Entity.hpp"

class Game;
class Room;
class RoomView;

namespace support {

// The word of the key the player holds, as the heads-up display shows it; none without the key.
std::optional<std::u16string> keyWord(const Game& game);

// Where to go: the room of the key until the key is held, then the boss.
std::shared_ptr<Room> goal(const Game& game);

// The side of the room a door word stands at: the door cell nearest to its box.
Dir sideOf(const RoomView& view, const vek::ecs::EntityPtr& door);

// The first step from one room towards another over the dungeon's doors; none when already there
// or when no way leads there.
std::optional<Dir> stepTowards(const std::shared_ptr<Room>& from, const std::shared_ptr<Room>& to);

// A word to type and the entity that shows it.
struct Pick {
    vek::ecs::EntityPtr entity;
    std::u16string word;
};
// The nearest projectile's word, else the first enemy's, else the door word on the way to goal() (the
// key's word at the locked door); none while nothing can be typed.
std::optional<Pick> nextWord(const Game& game);

}  // namespace support
