/*
 * Tests the keyboard's mapping onto controllers and the controller's own state. The Devices
 * fixture sends every controller and keyboard event into one list, so the tests can check how the
 * two kinds interleave. A mapped key makes its controller emit the button event before the
 * keyboard emits the key event. Repeats, and releases of buttons that are not pressed, produce no
 * controller event. mapControllers adds mappings player by player. The controller tests cover
 * three things: listeners see the state from before the change, direction comes from the four
 * direction buttons, and connect and disconnect emit events.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "vek/input/Controller.hpp"
#include "vek/input/Key.hpp"
#include "vek/input/Keyboard.hpp"

using namespace vek::input;

namespace {

// Keyboard and controller events interleaved in the order they were emitted.
using Seen = std::variant<KeyboardEvent, ControllerEvent>;

struct Devices {
    // pads[n - 1] holds the controller for player n, for n from 1 to 4.
    std::array<std::unique_ptr<Controller>, 4> pads{std::make_unique<Controller>(1), std::make_unique<Controller>(2),
                                                    std::make_unique<Controller>(3), std::make_unique<Controller>(4)};
    // The lookup resolves player numbers 1 to 4 and returns nullptr for any other number. The
    // keyboard has to cope with that nullptr, as the fifth-player test shows.
    Keyboard keyboard{[this](int n) -> Controller* { return n >= 1 && n <= 4 ? pads[n - 1].get() : nullptr; }};
    std::vector<Seen> seen;

    Devices() {
        // The keyboard calls into the controller inside keyDown, so the button event lands in seen
        // before the key event. The order of these registrations does not cause that.
        for (auto& p : pads) p->listen([this](const ControllerEvent& e) { seen.emplace_back(e); });
        keyboard.listen([this](const KeyboardEvent& e) { seen.emplace_back(e); });
    }
    Controller* pad(int n) { return pads[n - 1].get(); }
};

}  // namespace

TEST(Keyboard, MappedKeyDrivesItsButtonBeforeItsOwnEvent) {
    Devices d;
    d.keyboard.keyDown(Key::LEFT);
    d.keyboard.keyDown(Key::LEFT);  // a repeat: key event only
    d.keyboard.keyUp(Key::LEFT);
    // The second down appears twice as a key event but only once as a button event, and the button
    // event comes first in both directions.
    const std::vector<Seen> expected{ControllerEvent::BUTTON_DOWN(d.pad(1), ControllerButton::LEFT),
                                     KeyboardEvent::KEY_DOWN(37), KeyboardEvent::KEY_DOWN(37),
                                     ControllerEvent::BUTTON_UP(d.pad(1), ControllerButton::LEFT),
                                     KeyboardEvent::KEY_UP(37)};
    EXPECT_EQ(d.seen, expected);
}

TEST(Keyboard, DefaultMappingCoversTheTenButtonsOfControllerOne) {
    const std::vector<std::pair<int, ControllerButton>> table{
        {37, ControllerButton::LEFT},  {39, ControllerButton::RIGTH}, {38, ControllerButton::UP},
        {40, ControllerButton::DOWN},  {90, ControllerButton::A},     {88, ControllerButton::B},
        {65, ControllerButton::X},     {83, ControllerButton::Y},     {13, ControllerButton::START},
        {16, ControllerButton::SELECT}};
    Devices d;
    // controllerMappings has one entry per mapped key, here the ten keys for player 1.
    EXPECT_EQ(d.keyboard.controllerMappings.size(), table.size());
    for (const auto& [key, button] : table) {
        d.seen.clear();
        d.keyboard.keyDown(key);
        // Each key gives exactly two events: the button event followed by the key event.
        ASSERT_EQ(d.seen.size(), 2u) << key;
        EXPECT_EQ(d.seen[0], Seen(ControllerEvent::BUTTON_DOWN(d.pad(1), button))) << key;
        EXPECT_TRUE(d.pad(1)->isPressed(button)) << key;
    }
}

TEST(Keyboard, StateTextAndUnpairedKeyUp) {
    Devices d;
    EXPECT_FALSE(d.keyboard.isDown(65));
    d.keyboard.keyDown(65);
    EXPECT_TRUE(d.keyboard.isDown(65));
    d.keyboard.keyUp(65);
    EXPECT_FALSE(d.keyboard.isDown(65));

    d.seen.clear();
    d.keyboard.keyUp(Key::Z);  // mapped but never down: the controller stays silent
    // Text input becomes one INPUT event with the characters exactly as given, including non-ASCII
    // ones.
    d.keyboard.input(u"аб`");
    const std::vector<Seen> expected{KeyboardEvent::KEY_UP(90), KeyboardEvent::INPUT(u"аб`")};
    EXPECT_EQ(d.seen, expected);
}

TEST(Keyboard, MapControllersAddsPlayersAndLastButtonForAKeyWins) {
    Devices d;
    // Entry 0 is player 1 and is left empty, which keeps the defaults (Z still drives A). Entry 1
    // is player 2: both A and B are bound to Q, and the later binding, B, is the one Q drives.
    d.keyboard.mapControllers({{}, {{ControllerButton::A, Key::Q}, {ControllerButton::B, Key::Q}}});
    d.keyboard.keyDown(Key::Q);
    d.keyboard.keyDown(Key::Z);
    const std::vector<Seen> expected{
        ControllerEvent::BUTTON_DOWN(d.pad(2), ControllerButton::B), KeyboardEvent::KEY_DOWN(Key::Q),
        ControllerEvent::BUTTON_DOWN(d.pad(1), ControllerButton::A), KeyboardEvent::KEY_DOWN(Key::Z)};
    EXPECT_EQ(d.seen, expected);
}

TEST(Keyboard, KeyMappedToAMissingPlayerStillEmitsItsKeyEvent) {
    Devices d;
    // The fifth entry is for player 5, which the lookup turns into nullptr, so Q emits only its
    // key event.
    d.keyboard.mapControllers({{}, {}, {}, {}, {{ControllerButton::A, Key::Q}}});
    d.keyboard.keyDown(Key::Q);
    EXPECT_EQ(d.seen, std::vector<Seen>{KeyboardEvent::KEY_DOWN(Key::Q)});
}

TEST(Controller, ListenersSeeTheOldStateAndRepeatsAreSilent) {
    Controller c(3);
    std::vector<bool> pressedDuringEvent;
    int events = 0;
    c.listen([&](const ControllerEvent& e) {
        ++events;
        EXPECT_EQ(e.controller, &c);
        // Reading the state inside the listener gives false for the press and true for the
        // release, so the state changes only after listeners have run.
        pressedDuringEvent.push_back(c.isPressed(ControllerButton::A));
    });
    c.buttonState(ControllerButton::A, true);
    // Setting the state it already has emits nothing.
    c.buttonState(ControllerButton::A, true);
    c.release(ControllerButton::B);  // not pressed: nothing
    c.buttonState(ControllerButton::A, false);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(pressedDuringEvent, (std::vector<bool>{false, true}));
}

TEST(Controller, DirectionFromTheFourButtons) {
    struct Case {
        std::vector<ControllerButton> held;
        Controller::Direction want;
    };
    // Direction is (x, y) with right and down positive, so UP plus RIGTH gives (1, -1). Opposite
    // buttons cancel to 0, and A plays no part.
    const std::vector<Case> cases{
        {{}, {0, 0}},
        {{ControllerButton::LEFT, ControllerButton::RIGTH}, {0, 0}},
        {{ControllerButton::UP, ControllerButton::RIGTH}, {1, -1}},
        {{ControllerButton::DOWN, ControllerButton::LEFT}, {-1, 1}},
        {{ControllerButton::UP, ControllerButton::DOWN, ControllerButton::A}, {0, 0}},
    };
    for (const auto& k : cases) {
        Controller c(1);
        for (auto b : k.held) c.push(b);
        EXPECT_EQ(c.direction(), k.want);
    }
}

TEST(Controller, ConnectAndDisconnectCarryTheController) {
    Controller c(2);
    std::vector<ControllerEvent> seen;
    c.listen([&](const ControllerEvent& e) { seen.push_back(e); });
    c.connect();
    c.disconnect();
    // Each call emits exactly one event that carries the controller's address.
    EXPECT_EQ(seen, (std::vector<ControllerEvent>{ControllerEvent::CONNECTED(&c), ControllerEvent::DISCONNECTED(&c)}));
}
