#pragma once
// Key state, key and text events, and the keys that drive controller buttons.
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vek/events/Emitter.hpp"
#include "vek/input/ControllerButton.hpp"
#include "vek/input/KeyboardEvent.hpp"

namespace vek::input {

class Controller;

class Keyboard : public events::Emitter<KeyboardEvent> {
public:
    struct ControllerMapping {
        int playerNumber = 1;
        ControllerButton controllerButton = ControllerButton::UP;
    };
    // One map per player, in player order; pairs are visited in order, so a later pair for the
    // same key wins.
    using ButtonMap = std::vector<std::pair<ControllerButton, int>>;
    // The kernel's controller of a player number, or null when it has none.
    using ControllerLookup = std::function<Controller*(int playerNumber)>;

    explicit Keyboard(ControllerLookup controllers);

    std::unordered_map<int, ControllerMapping> controllerMappings;

    void keyDown(int keyCode);
    void keyUp(int keyCode);
    void input(std::u16string text);
    bool isDown(int keyCode) const;
    void defaultControllerMapping();
    void mapControllers(const std::vector<ButtonMap>& mappings);

private:
    void drive(int keyCode, bool down);

    std::unordered_map<int, bool> _down;
    ControllerLookup controllers_;
};

}  // namespace vek::input
