/*
 * Checks the Mouse's position handling. moveTo wraps the position into the screen size taken from
 * the supplied callback and emits nothing. push and release emit events with their coordinates
 * exactly as given and leave the stored position untouched. With a zero screen width, moveTo
 * throws and the position stays where it was.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "vek/Error.hpp"
#include "vek/input/Mouse.hpp"

using namespace vek::input;

TEST(Mouse, MoveWrapsIntoTheScreenAndButtonsReportThePointAsGiven) {
    Mouse m([] { return std::pair{256, 240}; });
    std::vector<MouseEvent> seen;
    m.listen([&](const MouseEvent& e) { seen.push_back(e); });

    struct Case {
        int x, y, wantX, wantY;
    };
    // Wrapping is a non-negative modulo: -1 becomes 255 and 240 becomes 0 on a 256×240 screen, 300
    // mod 256 = 44, -241 wraps to 239, and -256 and 480 both become 0.
    for (const auto& k : {Case{-1, 240, 255, 0}, Case{300, -241, 44, 239}, Case{-256, 480, 0, 0}, Case{5, 7, 5, 7}}) {
        m.moveTo(k.x, k.y);
        EXPECT_EQ(m.x, k.wantX);
        EXPECT_EQ(m.y, k.wantY);
    }
    EXPECT_TRUE(seen.empty());

    m.push(MouseButton::LEFT, 300, -5);
    m.release(MouseButton::RIGHT, -1, 1000);
    EXPECT_EQ(seen, (std::vector<MouseEvent>{MouseEvent::DOWN(MouseButton::LEFT, 300, -5),
                                             MouseEvent::UP(MouseButton::RIGHT, -1, 1000)}));
    // The out-of-screen button coordinates did not move the stored position from the last moveTo.
    EXPECT_EQ(m.x, 5);
    EXPECT_EQ(m.y, 7);
}

TEST(Mouse, MoveOnAnEmptyScreenFailsAndKeepsThePosition) {
    Mouse m([] { return std::pair{0, 240}; });
    try {
        m.moveTo(3, 3);
        FAIL() << "no error";
    } catch (const vek::Error& e) {
        EXPECT_STREQ(e.what(), "Mod by 0 Error.");
    }
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.y, 0);
}
