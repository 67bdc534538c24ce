/*
 * Checks that WindowAttributes starts with the game's window settings and that applyWindowArgs
 * reads --window-NAME=VALUE options into it. Each rejected option returns one message and leaves
 * the attributes unchanged. Arguments without that prefix are skipped silently, and a later option
 * overrides an earlier one. The last test runs the parser under growing plat::heap::Limit values
 * and expects every refusal to surface as OutOfHeap, and the options to be read correctly once
 * there is enough room.
 */
#include <gtest/gtest.h>

#include <utility>

#include "plat/Heap.hpp"
#include "plat/WindowArgs.hpp"

namespace {

using plat::WindowAttributes;

// Every flag and optional field is checked, so a changed default in WindowAttributes must be
// matched here.
TEST(WindowAttributes, DefaultsAreTheGamesWindow) {
    const WindowAttributes a;
    EXPECT_EQ(a.title, "Game");
    EXPECT_EQ(a.width, 768);
    EXPECT_EQ(a.height, 720);
    EXPECT_EQ(a.frameRate, 60);
    EXPECT_TRUE(a.resizable);
    EXPECT_FALSE(a.fullscreen || a.borderless || a.hidden || a.maximized || a.minimized || a.alwaysOnTop ||
                 a.allowHighDPI);
    EXPECT_FALSE(a.x.has_value() || a.y.has_value() || a.element.has_value());
    EXPECT_TRUE(a.parameters.empty());
    EXPECT_EQ(a.context.antialiasing, 0);
    EXPECT_EQ(a.context.background, 0u);
    EXPECT_EQ(a.context.colorDepth, 32);
    EXPECT_TRUE(a.context.depth && a.context.hardware && a.context.stencil);
    EXPECT_FALSE(a.context.vsync || a.context.type.has_value());
}

TEST(WindowArgs, AppliesEachKnownOption) {
    WindowAttributes a;
    // Names are matched whatever their case (FULLSCREEN, alwaysOnTop), booleans take on, yes, 1 or
    // true, the title's quotes are stripped, +30 is a signed coordinate and the background takes a
    // 0x hex value.
    const auto messages = plat::applyWindowArgs(
        {"--window-width=1000", "--window-height=600", "--window-x=-20", "--window-y=+30",
         "--window-title=\"Мой заголовок\"", "--window-frame-rate=30.5", "--window-resizable=false",
         "--window-FULLSCREEN=on", "--window-borderless=1", "--window-alwaysOnTop=yes", "--window-vsync=true",
         "--window-antialiasing=4", "--window-background=0x102030", "--window-color-depth=24", "--window-stencil=off"},
        a);
    // gtest streams the message only when the check fails, so front() is reached only when the
    // list is not empty.
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(a.width, 1000);
    EXPECT_EQ(a.height, 600);
    EXPECT_EQ(a.x, -20);
    EXPECT_EQ(a.y, 30);
    EXPECT_EQ(a.title, "Мой заголовок");
    EXPECT_DOUBLE_EQ(a.frameRate, 30.5);
    EXPECT_FALSE(a.resizable);
    EXPECT_TRUE(a.fullscreen && a.borderless && a.alwaysOnTop && a.context.vsync);
    EXPECT_EQ(a.context.antialiasing, 4);
    EXPECT_EQ(a.context.background, 0x102030u);
    EXPECT_EQ(a.context.colorDepth, 24);
    EXPECT_FALSE(a.context.stencil);
}

TEST(WindowArgs, LaterOptionsWinAndOtherArgumentsAreLeftAlone) {
    WindowAttributes a;
    // Only "game", "--width=5" and "-window-width=5" lack the --window- prefix; fps is another
    // name for the frame rate, an empty title is a value rather than an error, and 900 wins over
    // 800 because it comes later.
    const auto messages = plat::applyWindowArgs({"game", "--width=5", "-window-width=5", "--window-fps=50",
                                                 "--window-width=800", "--window-width=900", "--window-title="},
                                                a);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(a.width, 900);
    EXPECT_DOUBLE_EQ(a.frameRate, 50);
    EXPECT_EQ(a.title, "");
}

TEST(WindowArgs, FrameRatesAtBothEndsAndInExponentFormAreTaken) {
    // Both ends of the accepted range, 0.001 and 1000, are inclusive, and an exponent may carry a
    // sign on the number or on itself.
    for (const auto& [arg, fps] : {std::pair{"--window-fps=0.001", 0.001}, std::pair{"--window-fps=1000", 1000.0},
                                   std::pair{"--window-fps=2.5e1", 25.0}, std::pair{"--window-fps=+1E-3", 0.001}}) {
        WindowAttributes a;
        EXPECT_TRUE(plat::applyWindowArgs({arg}, a).empty()) << arg;
        EXPECT_DOUBLE_EQ(a.frameRate, fps) << arg;
    }
}

struct Bad {
    const char* arg;
    const char* says;
};

class WindowArgsRejects : public testing::TestWithParam<Bad> {};

// The message must name both the argument as given and the reason, so a user can tell which of
// several options failed.
TEST_P(WindowArgsRejects, WithOneMessageAndNoChange) {
    WindowAttributes a;
    const auto messages = plat::applyWindowArgs({GetParam().arg}, a);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(GetParam().arg), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(GetParam().says), std::string::npos) << messages[0];
    // A default-built WindowAttributes is the reference, so this check follows any change to the
    // defaults.
    const WindowAttributes untouched;
    EXPECT_EQ(a.width, untouched.width);
    EXPECT_EQ(a.height, untouched.height);
    EXPECT_EQ(a.frameRate, untouched.frameRate);
    EXPECT_EQ(a.resizable, untouched.resizable);
    EXPECT_EQ(a.x, untouched.x);
    EXPECT_EQ(a.context.background, untouched.context.background);
}

// Overflow past 64 bits still reads as out of range rather than not a whole number; 1e999 and
// 1e-300 are out of range while nan, inf and 1e are not numbers; the decimal 99999999 is out of
// range but 0x1000000 is not a colour.
INSTANTIATE_TEST_SUITE_P(
    Options, WindowArgsRejects,
    testing::Values(
        Bad{"--window-width=abc", "not a whole number"}, Bad{"--window-width=", "not a whole number"},
        Bad{"--window-width=12.5", "not a whole number"}, Bad{"--window-width=0", "is out of range: 1 to 16384"},
        Bad{"--window-height=99999999", "is out of range: 1 to 16384"},
        Bad{"--window-width=99999999999", "is out of range: 1 to 16384"},
        Bad{"--window-width=99999999999999999999", "is out of range"},
        Bad{"--window-x=-99999999999999999999", "is out of range"}, Bad{"--window-x=1e3", "not a whole number"},
        Bad{"--window-fps=0", "is out of range: 0.001 to 1000 frames per second"},
        Bad{"--window-framerate=1e9", "is out of range"}, Bad{"--window-framerate=0.0009", "is out of range"},
        Bad{"--window-framerate=1e-300", "is out of range"}, Bad{"--window-framerate=1e999", "is out of range"},
        Bad{"--window-frame-rate=-60", "is out of range"}, Bad{"--window-fps=nan", "not a number"},
        Bad{"--window-fps=inf", "not a number"}, Bad{"--window-fps=1e", "not a number"},
        Bad{"--window-background=99999999", "is out of range: 0 to 0xFFFFFF"},
        Bad{"--window-resizable=maybe", "not true or false"}, Bad{"--window-background=0x1000000", "not a colour"},
        Bad{"--window-background=red", "not a colour"}, Bad{"--window-color-depth=8", "not 16, 24 or 32"},
        Bad{"--window-width", "expected --window-NAME=VALUE"}, Bad{"--window-=5", "expected --window-NAME=VALUE"},
        Bad{"--window-colour=blue", "unknown window option \"colour\""}));

// PCRE2's blocks come from the counted heap: a refusal anywhere in reading the options, the patterns'
// first making among them, is the heap's error, and the options are read as before once there is room.
TEST(WindowArgs, ARefusalIsOutOfMemoryNeverAMalformedOption) {
    // One option of each value kind: whole number, boolean, decimal and hex colour.
    const std::vector<std::string> args{"--window-width=1000", "--window-vsync=true", "--window-frame-rate=30.5",
                                        "--window-background=0x102030"};
    int refused = 0;
    // The room grows by 8 bytes from zero; the loop ends only at the first call that completes.
    for (std::size_t room = 0;; room += 8) {
        SCOPED_TRACE(testing::Message() << "room " << room);
        WindowAttributes a;
        std::vector<std::string> messages;
        try {
            // The limit lives inside the try, so it is lifted before the checks below and before
            // the next, larger room.
            const plat::heap::Limit limit(room);
            messages = plat::applyWindowArgs(args, a);
        } catch (const plat::heap::OutOfHeap&) {
            ++refused;
            continue;
        }
        EXPECT_TRUE(messages.empty()) << messages.front();
        EXPECT_EQ(a.width, 1000);
        EXPECT_TRUE(a.context.vsync);
        EXPECT_EQ(a.frameRate, 30.5);
        EXPECT_EQ(a.context.background, 0x102030u);
        break;
    }
    // With no refusal at all, a success at room zero would have tested nothing.
    EXPECT_GT(refused, 0);
}

}  // namespace
