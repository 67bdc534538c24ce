/*
 * Picks what the automatic player types next from the live game state. nextWord deals with threats
 * first: it takes the projectile nearest the player, else the first word whose entity has Health.
 * Only when there are neither does it route. It asks goal for a target room, asks stepTowards
 * which side to leave by, and uses sideOf to find the word standing at that side. keyWord feeds
 * both goal and the text typed at a locked door.
 */
#include "support/Route.hpp"

#include <cmath>
#include <deque>
#include <map>
#include <set>

#include "Game.hpp"
#include "Room.hpp"
#include "RoomView.hpp"
#include "World.hpp"
#include "components/Health.hpp"
#include "components/Inventory.hpp"
#include "components/Item.hpp"
#include "components/Projectile.hpp"
#include "components/Spatial.hpp"
#include "components/TypingMatch.hpp"
#include "vek/ecs/Engine.hpp"

namespace support {

std::optional<std::u16string> keyWord(const Game& game) {
    // Empty inventory slots are skipped, and the first KEY item wins; the player entity must carry
    // an Inventory.
    for (const auto& item : game.playerEntity->get<components::Inventory>()->items) {
        if (item && item->name == components::Item::KEY) return item->value();
    }
    return std::nullopt;
}

std::shared_ptr<Room> goal(const Game& game) {
    std::shared_ptr<Room> keyRoom, boss;
    // If several rooms carry a flag, the last one in allRooms wins, and boss stays null when no
    // room is a boss room.
    for (const auto& r : game.world->allRooms) {
        if (r->hasKey) keyRoom = r;
        if (r->isBoss) boss = r;
    }
    // A cleared key room is no longer a target, so the boss becomes the goal even without the key.
    if (!keyWord(game) && keyRoom && !keyRoom->cleared) return keyRoom;
    return boss;
}

Dir sideOf(const RoomView& view, const vek::ecs::EntityPtr& door) {
    const auto s = door->get<components::Spatial>();
    Dir best = Dir::LEFT;
    double bestD = 1e18;
    // Only connected sides compete, and a tie keeps the side that comes first in DOOR_TILE; with
    // no connected side the answer stays LEFT.
    for (const auto& [side, cell] : Room::DOOR_TILE) {
        if (!view.room->connected.at(side)) continue;
        const RoomView::Point p = view.tilePos(cell);
        const double d = std::hypot(p.x - s->x, p.y - s->y);
        if (d < bestD) bestD = d, best = side;
    }
    return best;
}

std::optional<Dir> stepTowards(const std::shared_ptr<Room>& from, const std::shared_ptr<Room>& to) {
    // Breadth first, each room remembering the door out of the first room that led to it.
    std::map<Room*, Dir> firstStep;
    std::deque<std::shared_ptr<Room>> queue{from};
    // Marking the start as seen stops a way back into it, and the set keeps cycles of doors from
    // queuing a room twice.
    std::set<Room*> seen{from.get()};
    while (!queue.empty()) {
        auto r = queue.front();
        queue.pop_front();
        if (r == to) return r == from ? std::nullopt : std::optional<Dir>(firstStep.at(r.get()));
        for (const auto& [side, next] : r->connected) {
            if (!next || !seen.insert(next.get()).second) continue;
            // The first door is carried forward. From A through LEFT to B and then UP to C,
            // firstStep[B] is LEFT and firstStep[C] copies B's LEFT, so reaching C returns LEFT.
            firstStep[next.get()] = r == from ? side : firstStep.at(r.get());
            queue.push_back(next);
        }
    }
    return std::nullopt;
}

std::optional<Pick> nextWord(const Game& game) {
    const auto view = game.roomView;
    if (!view) return std::nullopt;
    const auto words = view->engine->queryEntities<components::TypingMatch>();
    const auto me = game.playerEntity->get<components::Spatial>();
    vek::ecs::EntityPtr pick;
    double nearest = 1e18;
    for (const auto& e : words) {
        // The nearness pass looks only at projectiles; other typing words wait for the later
        // passes.
        if (!e->has<components::Projectile>()) continue;
        const auto p = e->get<components::Spatial>();
        const double d = std::hypot(p->x - me->x, p->y - me->y);
        if (d < nearest) nearest = d, pick = e;
    }
    for (const auto& e : words)
        if (!pick && e->has<components::Health>()) pick = e;
    if (pick) return Pick{pick, pick->get<components::TypingMatch>()->text()};
    const auto target = goal(game);
    const auto step = target ? stepTowards(view->room, target) : std::nullopt;
    if (!step) return std::nullopt;
    // The first word found at the step's side decides the result; later words at that side are
    // never looked at.
    for (const auto& e : words) {
        if (sideOf(*view, e) != *step) continue;
        const auto match = e->get<components::TypingMatch>();
        const auto lock = keyWord(game);
        // A locked door with no key held gives nothing rather than another door.
        if (match->locked && !lock) return std::nullopt;
        return Pick{e, match->locked ? *lock : match->text()};
    }
    return std::nullopt;
}

}  // namespace support
