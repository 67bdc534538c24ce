/*
 * Runs play. init builds the world and the player entity with its facing sprites, animation,
 * inventory and health, shows the entrance room, then adds the heads-up display. Each room change
 * replaces the room view and moves the player from the old view to the new one. Keys go to the
 * map, to pause, or to the current view. update checks the player's Death component only after the
 * scene's lists have run.
 */
#include "Game.hpp"

#include <string>

#include "GameOver.hpp"
#include "MapView.hpp"
#include "Pause.hpp"
#include "QuoteBook.hpp"
#include "RomNeeds.hpp"
#include "Room.hpp"
#include "RoomView.hpp"
#include "UI.hpp"
#include "Win.hpp"
#include "World.hpp"
#include "components/Animation.hpp"
#include "components/Death.hpp"
#include "components/DirSprite.hpp"
#include "components/Direction.hpp"
#include "components/Health.hpp"
#include "components/Inventory.hpp"
#include "components/Spatial.hpp"
#include "vek/Error.hpp"
#include "vek/VEK.hpp"
#include "vek/display/Sprite.hpp"
#include "vek/input/Key.hpp"
#include "vek/rom/Rom.hpp"

namespace {

// Looks the asset up in the kernel's ROM and wraps it in a display object for a DirSprite.
std::shared_ptr<vek::display::SpriteObject> objectOf(const vek::VEK& kernel, const RomNeeds::Asset& asset) {
    return RomNeeds::sprite(*kernel.rom, asset)->createObject();
}

}  // namespace

// The default death screen is built only when the player dies, as a new GameOver each time. enter
// re-reads Escape from the keyboard, so coming back with Escape still held does not count as a
// fresh press.
Game::Game() : gameOverScene([] { return std::make_shared<GameOver>(); }) {
    init = [this] { initGame(); };
    enter = [this] { escape_.sync(*vek->keyboard); };
    keyboardEvent = [this](const vek::input::KeyboardEvent& e) { onKey(e); };
}

void Game::initGame() {
    // A 3 x 3 world; its entrance is the first room shown.
    world = std::make_shared<World>(3, 3);

    playerEntity = vek::ecs::Entity::create();
    // The player starts at (50, 50), facing down.
    playerEntity->add(std::make_shared<components::Spatial>(50.0, 50.0));
    playerEntity->add(std::make_shared<components::Direction>(Dir::DOWN));
    components::DirSprite::Sprites sprites;
    sprites[Dir::LEFT] = objectOf(*vek, RomNeeds::kKnightSide);
    sprites[Dir::RIGHT] = objectOf(*vek, RomNeeds::kKnightSide);
    sprites[Dir::UP] = objectOf(*vek, RomNeeds::kKnightBack);
    sprites[Dir::DOWN] = objectOf(*vek, RomNeeds::kKnightFront);
    sprites[Dir::LEFT]->flipX = true;
    playerEntity->add(std::make_shared<components::DirSprite>(std::move(sprites), 0.5, 1.0));  // feet on the spot
    playerEntity->add(std::make_shared<components::Animation>("idle"));
    playerEntity->add(std::make_shared<components::Inventory>());
    playerEntity->add(std::make_shared<components::Health>(3.0, 3.0));

    // Runs before the UI is made, so the first room view is added to the scene's lists ahead of
    // the display.
    enterRoom(world->entrance, std::nullopt);

    ui = std::make_shared<UI>(*vek, playerEntity);
    add(ui);
}

void Game::enterRoom(std::shared_ptr<Room> room, std::optional<Dir> fromDir) {
    // The old view may be the caller, in the middle of its own update: the scene's walk over its
    // list holds it until that returns.
    if (auto old = roomView) {
        old->removePlayer(playerEntity);
        remove(old);
    }
    // The quotes are split once, on the first room change, and shared by every later view.
    if (!quotes) quotes = QuoteBook::of(*vek->rom);
    roomView = std::make_shared<RoomView>(*this, std::move(room), quotes);
    // The game owns every view it hands this to, so the view never outlives it.
    roomView->enterRoom = [this](std::shared_ptr<Room> next, Dir dir) { enterRoom(std::move(next), dir); };
    roomView->winScene = [] { return std::make_shared<Win>(); };
    // The old view has already let go of the player, so the entity is in one view at a time.
    roomView->addPlayer(playerEntity, fromDir);
    add(roomView);
}

void Game::onKey(const vek::input::KeyboardEvent& e) {
    using Type = vek::input::KeyboardEvent::Type;
    // Tab acts on every key-down, repeats included. The map is given the current room, or null
    // before any room. It pops itself on Tab's key-up.
    if (e.type == Type::KEY_DOWN && e.keyCode == vek::input::Key::TAB) {
        vek->setScene(std::make_shared<MapView>(world, roomView ? roomView->room : nullptr));
        return;
    }
    // A held key repeats as key-downs: only a fresh press pauses, the repeats go to the room.
    if (escape_(e)) {
        vek->setScene(std::make_shared<Pause>());
        return;
    }
    // The local copy keeps the view alive through its own handler, even if it changes room from
    // there.
    if (auto view = roomView) view->keyboardEvent(e);
}

void Game::update(double dt) {
    vek::Scene::update(dt);
    // An empty gameOverScene means death changes no scene.
    if (playerEntity && playerEntity->has<components::Death>() && gameOverScene) vek->setScene(gameOverScene());
}
