/*
 * Exercises how a SpriteObject advances through a sprite's frames: timed steps in update, direct
 * steps in nextFrame, forward, backward and ping-pong ranges with and without looping, and
 * restarting through setAnimation. The helpers build a 1 x 1 sprite of numbered frames and record
 * currentFrameIndex after each update. Each test sets loop, playing and stopped on an object, then
 * reads currentFrameIndex, frameTime and the callback count. Sprite's own checks, on frame size
 * and on replacing an animation by name, are covered at the end. One test routes trace output into
 * a vector and puts the earlier sink back before it returns.
 */
#include "vek/display/SpriteObject.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "vek/Error.hpp"
#include "vek/Trace.hpp"

using vek::display::Sprite;
using vek::display::SpriteAnimation;
using vek::display::SpriteObject;

namespace {

// A 1 x 1 sprite whose frame i holds the byte i + 1; every frame lasts durationMs.
std::shared_ptr<Sprite> strip(int frameCount, int durationMs) {
    auto sprite = std::make_shared<Sprite>("strip", 1, 1);
    // Each frame is one byte, which is the size a 1 x 1 sprite accepts; a frame of any other
    // length throws, as the frame-size test shows.
    for (int i = 0; i < frameCount; ++i) sprite->addFrame({static_cast<std::uint8_t>(i + 1)}, durationMs);
    return sprite;
}

// The index is read after each update, so an update's own dt only shows in the next entry.
std::vector<int> framesOverUpdates(SpriteObject& o, double dt, int updates) {
    std::vector<int> shown;
    for (int i = 0; i < updates; ++i) {
        o.update(dt);
        shown.push_back(o.currentFrameIndex);
    }
    return shown;
}

// Trace of the first entries: setAnimation puts the object on frame 2 with frameTime 0, and each
// update compares first, then adds 0.0625. The fourth update sees 0.1875 > 0.125, steps to 3 and
// keeps 0.0625.
TEST(SpriteObject, ShowsEachFrameUntilItsTimeIsPassedThenStepsOnTheNextUpdate) {
    auto sprite = strip(5, 125);
    sprite->addAnimation("walk", 2, 4, SpriteAnimation::FORWARD);
    auto o = sprite->createObject();
    // Choosing "walk" moves the index from 0 to its first frame, 2.
    o->setAnimation("walk");
    o->playing = true;
    // frameTime 0, 0.0625 and 0.125 are not more than 0.125: frame 2 holds three updates, the rest two.
    EXPECT_EQ(framesOverUpdates(*o, 0.0625, 10), (std::vector<int>{2, 2, 2, 3, 3, 4, 4, 2, 2, 3}));
}

TEST(SpriteObject, TimeOfOneUpdateIsSpentOnTheNextAndMayStepSeveralFrames) {
    auto sprite = strip(6, 125);
    auto o = sprite->createObject();
    o->playing = true;
    o->update(0.4375);  // 3.5 frames' worth, counted from the next update on
    EXPECT_EQ(o->currentFrameIndex, 0);
    // 0.4375 less three steps of 0.125 is 0.0625, which is not more than 0.125, so stepping stops
    // on frame 3.
    o->update(0);
    EXPECT_EQ(o->currentFrameIndex, 3);
    EXPECT_DOUBLE_EQ(o->frameTime, 0.0625);
}

TEST(SpriteObject, StepsOfOneUpdateAllUseTheDurationOfTheFrameItBeganOn) {
    auto sprite = std::make_shared<Sprite>("mixed", 1, 1);
    for (int ms : {125, 375, 125, 125}) sprite->addFrame({1}, ms);
    auto o = sprite->createObject();
    o->playing = true;
    // Using each frame's own duration, 0.5625 would step to 1 (0.4375 left), then past 375 ms to 2
    // (0.0625 left) and end on frame 2, not 0.
    o->update(0.5625);
    o->update(0);  // four steps of 125 ms, though frame 1 lasts 375
    EXPECT_EQ(o->currentFrameIndex, 0);
    EXPECT_DOUBLE_EQ(o->frameTime, 0.0625);
}

TEST(SpriteObject, StepsOnlyWhilePlayingAndUpdatesChildrenFirst) {
    auto sprite = strip(3, 125);
    auto parent = sprite->createObject();
    auto child = sprite->createObject();
    parent->add(child);
    child->playing = true;
    // Only the parent is updated, and the child still advances, so update reaches objects added
    // with add.
    for (int i = 0; i < 4; ++i) parent->update(0.125);
    EXPECT_EQ(parent->currentFrameIndex, 0);
    EXPECT_DOUBLE_EQ(parent->frameTime, 0);
    EXPECT_EQ(child->currentFrameIndex, 2);  // one step in each of the last two updates
    // The child's frameTime is 0.25 here, so each further 0.125 update steps once, wrapping from
    // frame 2 back to 0.
    EXPECT_EQ(framesOverUpdates(*child, 0.125, 2), (std::vector<int>{0, 1}));
}

// One row of the parameter table; direction is a raw int so that a value outside the known
// directions, 7, can be passed.
struct Playback {
    const char* what;
    int from, to, direction;
    bool loop;
    std::vector<int> frames;  // the start frame, then the frame after each step
    // True when the run should end still playing, which also means stopped must not have been
    // called.
    bool playingAtEnd;
};

class PlaysAnimation : public testing::TestWithParam<Playback> {};

TEST_P(PlaysAnimation, InItsDirection) {
    const auto& c = GetParam();
    auto sprite = strip(5, 125);
    sprite->addAnimation("a", c.from, c.to, c.direction);
    auto o = sprite->createObject();
    o->loop = c.loop;
    o->playing = true;
    int stops = 0;
    // Counts calls to stopped; a case that stops must call it exactly once.
    o->stopped = [&] { ++stops; };
    o->setAnimation("a");
    // The first entry is wherever setAnimation placed the object, so a backward range starts at
    // its to frame.
    std::vector<int> shown{o->currentFrameIndex};
    for (std::size_t i = 1; i < c.frames.size(); ++i) {
        // nextFrame steps one frame at once, with no time involved.
        o->nextFrame();
        shown.push_back(o->currentFrameIndex);
    }
    EXPECT_EQ(shown, c.frames);
    EXPECT_EQ(o->playing, c.playingAtEnd);
    EXPECT_EQ(stops, c.playingAtEnd ? 0 : 1);
}

// The last field of each case names it through the lambda below, so what must be a valid test
// name.
INSTANTIATE_TEST_SUITE_P(
    SpriteObject, PlaysAnimation,
    testing::Values(Playback{"forward_loops", 1, 3, 0, true, {1, 2, 3, 1, 2}, true},
                    Playback{"unknown_direction_plays_forward", 1, 3, 7, true, {1, 2, 3, 1}, true},
                    Playback{"backward_loops", 1, 3, 1, true, {3, 2, 1, 3, 2, 1}, true},
                    Playback{"ping_pong_shows_its_ends_twice", 1, 3, 2, true, {1, 2, 3, 3, 2, 1, 1, 2}, true},
                    Playback{"forward_once_stops_on_last", 0, 2, 0, false, {0, 1, 2, 2}, false},
                    Playback{"backward_once_stops_on_first", 0, 2, 1, false, {2, 1, 0, 0}, false},
                    Playback{"ping_pong_once_stops_on_from", 0, 2, 2, false, {0, 1, 2, 2, 1, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SpriteObject, NonLoopingAnimationStopsThroughUpdateAndStaysStopped) {
    auto sprite = strip(3, 125);
    sprite->addAnimation("once", 0, 2, SpriteAnimation::FORWARD);
    auto o = sprite->createObject();
    o->loop = false;
    int stops = 0;
    o->stopped = [&] { ++stops; };
    o->setAnimation("once");
    o->playing = true;
    // 2.5 seconds is far more than three frames need; once the object has stopped on frame 2,
    // later updates neither move it nor call stopped again.
    for (int i = 0; i < 10; ++i) o->update(0.25);
    EXPECT_FALSE(o->playing);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(o->currentFrameIndex, 2);
}

TEST(SpriteObject, SetAnimationRestartsOnlyForAnotherNameOrWithForce) {
    std::vector<std::string> traced;
    const auto previous = vek::setTraceSink([&](const std::string& line) { traced.push_back(line); });

    auto sprite = strip(5, 125);
    sprite->addAnimation("idle", 0, 1, SpriteAnimation::FORWARD);
    sprite->addAnimation("back", 2, 4, SpriteAnimation::BACKWARD);
    auto o = sprite->createObject();
    // Before any setAnimation the object plays "_all", which spans every frame, 0 to 4, yet
    // reports no current name.
    EXPECT_FALSE(o->currentAnimaionName().has_value());  // although it plays "_all"
    EXPECT_EQ(o->animation().name, "_all");
    EXPECT_EQ(o->animation().to, 4);

    // A backward range starts on its to frame, 4.
    o->setAnimation("back");
    EXPECT_EQ(o->currentFrameIndex, 4);
    o->currentFrameIndex = 3;
    o->frameTime = 0.5;
    // Choosing the name already playing, without force, keeps both the frame and the time spent on
    // it.
    o->setAnimation("back");
    EXPECT_EQ(o->currentFrameIndex, 3);
    EXPECT_DOUBLE_EQ(o->frameTime, 0.5);
    o->setAnimation("back", true);
    EXPECT_EQ(o->currentFrameIndex, 4);
    EXPECT_DOUBLE_EQ(o->frameTime, 0);
    EXPECT_FALSE(o->playing);  // never changed here

    o->frameTime = 0.25;
    // An unknown name leaves frame, time and current name as they were and writes one trace line.
    o->setAnimation("nope");
    EXPECT_EQ(o->currentFrameIndex, 4);
    EXPECT_DOUBLE_EQ(o->frameTime, 0.25);
    EXPECT_EQ(o->currentAnimaionName(), "back");
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_TRUE(traced[0].ends_with(": No animation named <nope>")) << traced[0];

    vek::setTraceSink(previous);
}

TEST(SpriteObject, PingPongRestartsForwardWhenChosenAgain) {
    auto sprite = strip(3, 125);
    sprite->addAnimation("pp", 0, 2, SpriteAnimation::PING_PONG);
    auto o = sprite->createObject();
    o->setAnimation("pp");
    // At the turn the end frame 2 is shown twice and the cycle switches to backward.
    for (int i = 0; i < 3; ++i) o->nextFrame();  // 1, 2, 2 and now running backward
    EXPECT_EQ(o->pingPongCycle(), vek::display::PingPongCycle::B);
    o->setAnimation("pp", true);
    EXPECT_EQ(o->pingPongCycle(), vek::display::PingPongCycle::F);
    o->nextFrame();
    EXPECT_EQ(o->currentFrameIndex, 1);
}

// Durations from outside data, ranges past the last frame and broken clocks must never hang or read out of bounds.
TEST(SpriteObject, BadDurationsMissingFramesAndBadTimeNeitherHangNorCrash) {
    // Time counted in a duration of zero or below would never run out; the expected frames show
    // one step per update once time has built up.
    for (int duration : {0, -40}) {
        auto o = strip(3, duration)->createObject();
        o->playing = true;
        EXPECT_EQ(framesOverUpdates(*o, 0.0625, 4), (std::vector<int>{0, 1, 2, 0})) << duration << " ms";
    }

    auto sprite = strip(2, 125);
    // The range reaches frame 6 on a sprite of two frames, so stepping runs past the last frame
    // that exists.
    sprite->addAnimation("far", 1, 6, SpriteAnimation::FORWARD);
    auto o = sprite->createObject();
    o->setAnimation("far");
    o->playing = true;
    EXPECT_EQ(framesOverUpdates(*o, 0.25, 3), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(o->currentFrame(), nullptr);
    EXPECT_EQ(framesOverUpdates(*o, 0.25, 2), (std::vector<int>{2, 2}));  // no duration to wait for: it stays

    // A sprite with no frames gives an "_all" ending at -1, and updates must still leave no frame
    // to show.
    auto empty = std::make_shared<Sprite>("empty", 4, 4)->createObject();
    empty->playing = true;
    empty->update(1.0);
    empty->update(1.0);
    EXPECT_EQ(empty->currentFrame(), nullptr);
    EXPECT_EQ(empty->animation().to, -1);

    auto clock = strip(3, 125)->createObject();
    clock->playing = true;
    // Each of these puts a non-finite or huge time into frameTime; the checks below require a
    // frame from 0 to 2 and less than one duration of time left.
    clock->update(std::numeric_limits<double>::infinity());
    clock->update(std::nan(""));
    clock->update(1e300);
    clock->update(0);  // would subtract 0.125 from 1e300 forever
    EXPECT_GE(clock->currentFrameIndex, 0);
    EXPECT_LE(clock->currentFrameIndex, 2);
    EXPECT_LT(clock->frameTime, 0.125);
}

TEST(Sprite, RefusesFramesOfTheWrongSize) {
    std::vector<vek::display::SpriteFrame> frames{{{1, 2, 3, 4}, 100}, {{1, 2, 3}, 100}};
    try {
        // Four bytes fit 2 x 2, the second frame's three do not, so construction must throw.
        Sprite("s", 2, 2, frames);
        FAIL() << "a 3-byte frame on a 2 x 2 sprite was accepted";
    } catch (const vek::Error& e) {
        EXPECT_STREQ(e.what(), "Invalid frame size");
    }
    auto sprite = std::make_shared<Sprite>("s", 2, 2);
    // A refused frame is not kept.
    EXPECT_THROW(sprite->addFrame({1, 2, 3, 4, 5}, 100), vek::Error);
    EXPECT_TRUE(sprite->frames.empty());
    EXPECT_THROW(Sprite("s", -1, -1, {{{1}, 100}}), vek::Error);

    // This Sprite is not held by a shared_ptr, and createObject throws on it.
    Sprite unshared("u", 1, 1);
    EXPECT_THROW(unshared.createObject(), vek::Error);
}

TEST(Sprite, AddAnimationReplacesByNameWhilePlayingObjectsKeepTheirRecord) {
    auto sprite = strip(4, 125);
    sprite->addAnimation("run", 0, 1, SpriteAnimation::FORWARD);
    // Width comes from the sprite, position and colour map from the arguments.
    auto o = sprite->createObject(3.5, -2, std::make_shared<vek::ColorMap>());
    EXPECT_DOUBLE_EQ(o->x, 3.5);
    EXPECT_DOUBLE_EQ(o->y, -2);
    EXPECT_DOUBLE_EQ(o->width, 1);
    EXPECT_NE(o->colorMap, nullptr);
    o->setAnimation("run");
    // A second addAnimation with the same name replaces the record; the object already playing
    // "run" still holds the old range starting at 0.
    sprite->addAnimation("run", 2, 3, SpriteAnimation::FORWARD);
    EXPECT_EQ(sprite->animations.size(), 1u);
    EXPECT_EQ(sprite->animations.at("run")->from, 2);
    EXPECT_EQ(o->animation().from, 0);
    o->setAnimation("run");  // same name: takes the new record without restarting
    EXPECT_EQ(o->animation().from, 2);
    // The frame stays 0 even though the new range starts at 2.
    EXPECT_EQ(o->currentFrameIndex, 0);
}

}  // namespace
