/*
 * Drives the headless platform on its scripted clock. Input and resizes are queued and handed out
 * at the next frame, before that frame's enterFrame. frames advances the clock by a 60 fps frame
 * each time, while frame uses the current time. Other tests cover exit and the frame cap on run,
 * one platform at a time, recorded message boxes, sound channels that complete on the clock, and
 * capture of the stage into opaque pixels and a PNG file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "headless/HeadlessPlatform.hpp"
#include "headless/Png.hpp"
#include "plat/Bitmap.hpp"
#include "plat/Keyboard.hpp"
#include "plat/MovieClip.hpp"
#include "plat/Trace.hpp"

namespace {

using namespace plat;
using plat::headless::HeadlessPlatform;

// A platform whose stage logs every event it delivers.
struct Logged : testing::Test {
    // Only one platform may live at a time, so each fixture owns the single instance.
    std::unique_ptr<HeadlessPlatform> p = headless::createPlatform();
    std::vector<std::string> log;

    void SetUp() override {
        Stage& s = p->stage();
        // The timer in each log line shows when each frame ran.
        s.enterFrame.add([this] { log.push_back("frame@" + std::to_string(p->getTimer())); });
        s.keyDown.add([this](const KeyboardEvent& e) { log.push_back("down " + std::to_string(e.keyCode)); });
        s.keyUp.add([this](const KeyboardEvent& e) { log.push_back("up " + std::to_string(e.keyCode)); });
        s.textInput.add([this](const TextEvent& e) { log.push_back("text " + e.text); });
        const auto mouse = [this](const char* what) {
            return [this, what](const MouseEvent& e) {
                log.push_back(std::string(what) + " " + std::to_string(int(e.localX)) + "," +
                              std::to_string(int(e.stageY)));
            };
        };
        s.mouseMove.add(mouse("move"));
        s.mouseDown.add(mouse("press"));
        s.mouseUp.add(mouse("release"));
        s.resize.add([this] {
            log.push_back("resize " + std::to_string(p->stage().stageWidth()) + "x" +
                          std::to_string(p->stage().stageHeight()));
        });
    }
};

// Keyboard::A is 65, and type logs down, text, then up. frame() runs at the current time, 5. Each
// of the three frames then adds 1000/60 ms, and the timer truncates, giving 21, 38 and 55.
TEST_F(Logged, StartThenFramesWithInputBeforeEnterFrame) {
    p->start([this](Stage& s) {
        EXPECT_EQ(&s, &p->stage());
        log.push_back("start");
    });
    p->type(Keyboard::A, "a");
    p->mouseMove(10, 20);
    p->mouseDown(-1, 5);
    p->mouseUp(3, 4);
    // Until a frame runs, only the start callback has logged.
    EXPECT_EQ(log.size(), 1u);  // queued, not delivered
    p->advance(5);
    p->frame();
    p->setStageSize(1000, 600);
    p->frames(3);
    const std::vector<std::string> want = {"start",           "down 65",    "text a",      "up 65",
                                           "move 10,20",      "press -1,5", "release 3,4", "frame@5",
                                           "resize 1000x600", "frame@21",   "frame@38",    "frame@55"};
    EXPECT_EQ(log, want);
    // That is one frame() and three from frames(3).
    EXPECT_EQ(p->frameCount(), 4u);
}

TEST_F(Logged, InputQueuedByAListenerWaitsForTheNextFrame) {
    // The key-up queued while key-down is delivered is held for the next frame, after this frame's
    // enterFrame.
    p->stage().keyDown.add([this](const KeyboardEvent&) { p->keyUp(1); });
    p->keyDown(2);
    p->frame();
    p->frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down 2", "frame@0", "up 1", "frame@0"}));
}

TEST_F(Logged, FramesKeepTheFrameRateWithoutDrift) {
    p->frames(60);
    EXPECT_EQ(p->getTimer(), 1000);
    p->advance(-5);
    EXPECT_EQ(p->getTimer(), 1000);
    p->advance(7);
    p->frames(1);
    EXPECT_EQ(log.back(), "frame@1023");
}

TEST_F(Logged, ExitEndsRunAndStopsTheFrame) {
    p->maxFrames = 1000;
    int frames = 0;
    p->stage().enterFrame.add([&] {
        if (++frames == 3) p->exit(7);
    });
    p->stage().keyDown.add([&](const KeyboardEvent&) { p->exit(9); });
    // run returns the code from the third frame's exit. No key is queued, so the key listener
    // never fires.
    EXPECT_EQ(p->run([](Stage&) {}), 7);
    p->exit(9);  // the first code stays
    EXPECT_EQ(p->exitCode(), 7);
    EXPECT_EQ(frames, 3);
    const auto before = log.size();
    // Once exit has been called, frames and frame deliver nothing more.
    p->frames(2);
    p->frame();
    EXPECT_EQ(log.size(), before);
}

TEST(HeadlessPlatform, RunWithoutExitGivesUpWithATrace) {
    auto p = headless::createPlatform();
    p->maxFrames = 10;
    std::string traced;
    const auto old = setTraceSink([&](const std::string& line) { traced = line; });
    // With no start callback and no exit, run stops at maxFrames, returns -1, and traces a line
    // naming the 10 frames.
    EXPECT_EQ(p->run(nullptr), -1);
    setTraceSink(old);
    EXPECT_EQ(p->frameCount(), 10u);
    EXPECT_NE(traced.find("10 frames"), std::string::npos);
}

TEST(HeadlessPlatform, OnlyOneAtATimeAndCurrentFollowsIt) {
    // current is null when no platform lives.
    EXPECT_EQ(Platform::current(), nullptr);
    {
        auto p = headless::createPlatform();
        EXPECT_EQ(Platform::current(), p.get());
        // A second platform while one lives throws logic_error.
        EXPECT_THROW(headless::createPlatform(), std::logic_error);
    }
    EXPECT_EQ(Platform::current(), nullptr);
}

TEST(HeadlessPlatform, RecordsMessageBoxes) {
    auto p = headless::createPlatform();
    p->showMessageBox("Error", "Invalid magic number");
    ASSERT_EQ(p->messageBoxes().size(), 1u);
    EXPECT_EQ(p->messageBoxes()[0].caption, "Error");
    EXPECT_EQ(p->messageBoxes()[0].text, "Invalid magic number");
}

// Sounds on the scripted clock.
struct Sounds : testing::Test {
    std::unique_ptr<HeadlessPlatform> p = headless::createPlatform();
    std::vector<std::string> log;

    // A sound of ms milliseconds at 1 kHz.
    std::shared_ptr<Sound> sound(int ms, bool stereo = false) {
        auto s = p->createSound();
        s->loadPCM(std::vector<std::int16_t>(static_cast<std::size_t>(ms) * (stereo ? 2 : 1), 100), ms, stereo, 1000);
        return s;
    }
    void watch(const std::shared_ptr<SoundChannel>& c, std::string name) {
        c->soundComplete.add([this, name] { log.push_back(name + "@" + std::to_string(p->getTimer())); });
    }
    void SetUp() override {
        p->stage().enterFrame.add([this] { log.push_back("frame"); });
    }
};

// Completion waits for the frame after the duration ends. There, done@100 is logged before that
// frame's enterFrame, and the position stops at the length.
TEST_F(Sounds, CompleteAfterTheirDurationBeforeThatFramesEnterFrame) {
    auto s = sound(100, true);
    EXPECT_EQ(s->numChannels(), 2);
    EXPECT_DOUBLE_EQ(s->length(), 100);
    auto c = s->play();
    watch(c, "done");
    p->advance(40);
    EXPECT_DOUBLE_EQ(c->position(), 40);
    p->frame();
    p->advance(60);
    p->frame();
    p->advance(50);
    p->frame();
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "done@100", "frame", "frame"}));
    EXPECT_DOUBLE_EQ(c->position(), 100);
    EXPECT_EQ(p->playingChannels(), 0u);
}

// An empty sound played in frame 1's enterFrame completes only in frame 2. play(50) from that
// frame's key-down completes in frame 3, both at time 0.
TEST_F(Sounds, NeverCompleteInsidePlayNorInTheFrameThatStartedThem) {
    auto s = sound(0);
    p->stage().enterFrame.add([&] {
        if (p->frameCount() == 1) watch(s->play(), "empty");  // GameOver's order: play, then listen
    });
    p->stage().keyDown.add([&](const KeyboardEvent&) { watch(s->play(50), "pastEnd"); });
    p->frame();
    EXPECT_EQ(log, std::vector<std::string>{"frame"});
    p->keyDown(1);
    p->frame();
    p->frame();
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "empty@0", "frame", "pastEnd@0", "frame"}));
}

TEST_F(Sounds, StartAtAPositionAndStopWithoutCompleting) {
    auto s = sound(1000);
    // Starting at 300 ms of 1000 ms, the channel completes 700 ms later. The stopped one stays at
    // 250 ms, and stopping it twice is harmless.
    auto from = s->play(300);
    auto stopped = s->play();
    watch(from, "from");
    watch(stopped, "stopped");
    p->advance(250);
    stopped->stop();
    stopped->stop();
    EXPECT_DOUBLE_EQ(stopped->position(), 250);
    EXPECT_DOUBLE_EQ(from->position(), 550);
    p->advance(450);
    p->frame();
    p->advance(10'000);
    p->frame();
    EXPECT_EQ(log, (std::vector<std::string>{"from@700", "frame", "frame"}));
    EXPECT_DOUBLE_EQ(stopped->position(), 250);
    // A negative start is clamped to 0.
    auto clamped = s->play(-5);
    EXPECT_DOUBLE_EQ(clamped->position(), 0);
}

// All 100 channels complete in one frame. The one started by the first completion waits for the
// next frame and completes at 20.
TEST_F(Sounds, ManyAtOnceAndAListenerMayStartAnother) {
    auto s = sound(10);
    std::vector<std::shared_ptr<SoundChannel>> keep;
    for (int i = 0; i < 100; ++i) keep.push_back(s->play());
    int done = 0;
    for (auto& c : keep)
        c->soundComplete.add([&] {
            if (++done == 1) watch(s->play(), "again");
        });
    EXPECT_EQ(p->playingChannels(), 100u);
    p->advance(10);
    p->frame();
    EXPECT_EQ(done, 100);
    p->advance(10);
    p->frame();
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "again@20", "frame"}));
}

TEST_F(Sounds, RejectMismatchedPcm) {
    auto s = p->createSound();
    // 7 samples cannot make 4 stereo frames, which need 8. A zero rate, a negative count and an
    // infinite rate are also refused.
    EXPECT_THROW(s->loadPCM(std::vector<std::int16_t>(7), 4, true, 44100), std::invalid_argument);
    EXPECT_THROW(s->loadPCM(std::vector<std::int16_t>(4), 4, false, 0), std::invalid_argument);
    EXPECT_THROW(s->loadPCM(std::vector<std::int16_t>(4), -4, false, 44100), std::invalid_argument);
    EXPECT_THROW(s->loadPCM(std::vector<std::int16_t>(4), 4, false, std::numeric_limits<double>::infinity()),
                 std::invalid_argument);
    // The failed loads leave the sound empty.
    EXPECT_EQ(s->numSamples(), 0);
}

TEST_F(Sounds, ChannelsAndSoundsMayOutliveThePlatform) {
    auto s = sound(1000);
    auto c = s->play(300);
    watch(c, "done");
    // No frame ran, so the 2000 ms passed without a completion. After the platform is gone, stop
    // and play still work and fire nothing.
    p->advance(2000);
    p.reset();
    c->stop();
    auto late = s->play(100);  // a channel that never plays
    EXPECT_DOUBLE_EQ(late->position(), 100);
    late->stop();
    EXPECT_TRUE(log.empty());
}

// The 2x2 bitmap is scaled to 4x4 at x 3 on a 10x4 stage. Each source pixel covers 2x2 cells, and
// cells outside the bitmap read opaque black.
TEST(HeadlessCapture, DrawsTheBitmapScaledAndLetterboxedInOpaqueColours) {
    auto p = headless::createPlatform();
    auto data = std::make_shared<BitmapData>(2, 2, false, 0);
    data->setPixel(0, 0, 0x00FF0000);  // ROM colours carry alpha 0
    data->setPixel(1, 1, 0x000000FF);
    auto bitmap = std::make_shared<Bitmap>(data);
    auto root = std::make_shared<MovieClip>();
    p->stage().addChild(root);
    root->addChild(bitmap);
    p->setStageSize(10, 4);
    bitmap->setWidth(4);
    bitmap->setHeight(4);
    bitmap->x = 3;
    const auto px = p->capture();
    ASSERT_EQ(px.size(), 40u);
    const char* rows[] = {"...RR00...", "...RR00...", "...00BB...", "...00BB..."};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 10; ++x) {
            const std::uint32_t want = rows[y][x] == 'R' ? 0xFFFF0000u : rows[y][x] == 'B' ? 0xFF0000FFu : 0xFF000000u;
            EXPECT_EQ(px[y * 10 + x], want) << x << "," << y;
        }
    }

    // Through a PNG file and back.
    const auto file = std::filesystem::temp_directory_path() / ("plat_capture_" + std::to_string(::getpid()) + ".png");
    // The PNG read back must match the capture pixel for pixel and report 10x4.
    p->saveCapture(file);
    int w = 0, h = 0;
    EXPECT_EQ(headless::readPng(file, w, h), px);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 4);
    std::filesystem::remove(file);
    // A path in a missing directory makes both writing and reading throw runtime_error.
    EXPECT_THROW(headless::writePng("/nonexistent/dir/x.png", *data), std::runtime_error);
    EXPECT_THROW(headless::readPng("/nonexistent/dir/x.png", w, h), std::runtime_error);
}

// A scale of 2.5 puts edges between pixels. Columns 80 to 719 must all be white, and the columns
// beside them black.
TEST(HeadlessCapture, FractionalScaleCoversTheWholeRectangle) {
    auto p = headless::createPlatform();
    auto data = std::make_shared<BitmapData>(256, 240, false, 0x00FFFFFF);
    auto bitmap = std::make_shared<Bitmap>(data);
    p->stage().addChild(bitmap);
    p->setStageSize(800, 600);
    bitmap->setWidth(640);
    bitmap->setHeight(600);
    bitmap->x = 80;
    const auto px = p->capture();
    for (int x : {0, 79, 80, 400, 719, 720, 799}) {
        const bool inside = x >= 80 && x < 720;
        for (int y : {0, 299, 599}) EXPECT_EQ(px[y * 800 + x], inside ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
    }
}

}  // namespace
