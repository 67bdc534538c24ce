#pragma once
// Plays one room on its own engine: the entry walk, the enemies' appearance and fight, the clearing
// with its loot, and the door words that lead into the next room with a scroll of both maps.
//
// The game scene makes a new view on every room change and drops the old one from inside the old
// view's own engine update (enterRoom runs from a timer); whoever calls update must hold the view
// by a strong reference for the length of the call, as the scene's update list does.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Dir.hpp"
#include "RomNeeds.hpp"
#include "Room.hpp"
#include "systems/QuoteSystem.hpp"
#include "vek/ecs/Entity.hpp"

namespace vek {
class Scene;
class VEK;
}  // namespace vek
namespace vek::display {
class FrameBuffer;
}
namespace vek::ecs {
class Engine;
}
namespace vek::input {
struct KeyboardEvent;
}
namespace vek::tiles {
class Tilemap;
}
namespace systems {
class QuoteSystem;
class TypingSystem;
}  // namespace systems

class RoomView : public std::enable_shared_from_this<RoomView> {
public:
    struct Point {
        double x = 0;  // frame-buffer px
        double y = 0;
    };

    static constexpr double kTile = RomNeeds::kDungeonTileSize;  // px
    static constexpr double kRingRadius = 48;                    // px
    static constexpr double kTransitTime = 1.0;                  // s, the scroll
    static constexpr double kTransitDelay = 1.1;                 // s, from the scroll's start to the next room

    // Hold views by shared pointer (make_shared): their callbacks refer to them weakly.
    // game: the scene that shows the view, already attached (its kernel and mixer are used). Builds
    // the room's map on its first showing and sets up the systems; the enemies' words come from the
    // game's quotes (QuoteBook).
    RoomView(vek::Scene& game, std::shared_ptr<Room> room, systems::QuoteSystem::Quotes quotes);
    ~RoomView();
    RoomView(const RoomView&) = delete;
    RoomView& operator=(const RoomView&) = delete;

    void update(double dt);
    // The room map, the next room's map while scrolling to it, then the entities over both.
    void render(vek::display::FrameBuffer& frameBuffer);
    void keyboardEvent(const vek::input::KeyboardEvent& event);

    // dir: the side the player comes in by; none for the first room.
    void addPlayer(const vek::ecs::EntityPtr& player, std::optional<Dir> dir);
    void removePlayer(const vek::ecs::EntityPtr& player);
    // The centre of a cell of the room map, in frame-buffer pixels.
    Point tilePos(const Room::Cell& cell) const;

    void setupSystems(systems::QuoteSystem::Quotes quotes);
    void startSpawnEnemies();
    void animateEnemies();
    void checkDeadEnemies();
    void collectLoot();
    void createDoorMatches();
    void transitTo(Dir dir, const std::shared_ptr<Room>& next);

    std::shared_ptr<Room> room;
    std::shared_ptr<vek::tiles::Tilemap> tilemap;
    std::shared_ptr<vek::ecs::Engine> engine;
    std::shared_ptr<vek::tiles::Tilemap> transitionTilemap;  // the next room's, while scrolling to it
    vek::VEK* vek = nullptr;                                 // not owning: the kernel outlives the view
    std::shared_ptr<systems::TypingSystem> typingSystem;
    std::shared_ptr<systems::QuoteSystem> quoteSystem;
    vek::ecs::EntityPtr player;
    std::vector<vek::ecs::EntityPtr> enemiesAlive;
    vek::Scene* game = nullptr;  // not owning: the game scene owns the view
    std::optional<Dir> playerEnteredFrom;
    std::vector<vek::ecs::EntityPtr> doorsEntities;  // every door word made here; never emptied
    // The player has crossed into next by its side fromDir. Replaceable; the default does nothing.
    std::function<void(std::shared_ptr<Room> next, Dir fromDir)> enterRoom;
    // The scene set when the boss room is cleared. Replaceable; empty sets none.
    std::function<std::shared_ptr<vek::Scene>()> winScene;

private:
    void onEntered();
    void spawnWithPuff(const vek::ecs::EntityPtr& enemy);
    void onCollected();
    void unlockDoor(const std::shared_ptr<Room>& neighbour);
    void walkToDoor(const std::shared_ptr<Room>& next, Dir dir);
    void startScroll(const std::shared_ptr<Room>& next, Dir dir);
    void finishTransition(const std::shared_ptr<Room>& next, Dir dir);
    void addTimer(double time, std::function<void()> action);
    // A callback that runs f on this view while it lives, holding it for the call: callbacks ride
    // on entities (the player among them) that may outlive the view, and finishTransition drops
    // the view from the scene while it runs.
    std::function<void()> later(std::function<void(RoomView&)> f);
    void removeDoorWords();

    bool lootStarted_ = false;  // the clearing's loot and door words come once per room
};
