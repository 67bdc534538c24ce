#pragma once
// The play scene: the dungeon of one game, the player who walks it, the view of the room the player
// is in and the heads-up display. Tab held shows the map, Escape pauses (once per press: its repeats
// go to the room like every other key); the room view calls back into enterRoom when the player
// crosses into the next room.
#include <functional>
#include <memory>
#include <optional>

#include "Dir.hpp"
#include "FreshPress.hpp"
#include "systems/QuoteSystem.hpp"
#include "vek/Scene.hpp"
#include "vek/ecs/Entity.hpp"
#include "vek/input/Key.hpp"
#include "vek/input/KeyboardEvent.hpp"

class Room;
class RoomView;
class UI;
class World;

class Game : public vek::Scene {
public:
    Game();

    std::shared_ptr<RoomView> roomView;  // null until the first enterRoom
    vek::ecs::EntityPtr playerEntity;    // kept across all rooms
    std::shared_ptr<UI> ui;
    std::shared_ptr<World> world;
    // Split from the ROM before the first room is shown, then handed to every room.
    systems::QuoteSystem::Quotes quotes;
    // The scene the player's death leads to: a plain death screen unless set.
    std::function<std::shared_ptr<vek::Scene>()> gameOverScene;

    // Makes room the current room; fromDir is the side the player enters it by, none for the first.
    void enterRoom(std::shared_ptr<Room> room, std::optional<Dir> fromDir);
    // The rooms and the display, then the death check: the frame the player dies in runs in full.
    void update(double dt) override;

private:
    void initGame();
    void onKey(const vek::input::KeyboardEvent& event);

    FreshPress escape_{vek::input::Key::ESCAPE};
};
