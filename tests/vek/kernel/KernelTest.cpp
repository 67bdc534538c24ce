/*
 * Integration tests for the VEK kernel, booted through a TestBios that records every call. They
 * cover boot order and the resulting state, features, the default-font choice, boot failures, the
 * splash scene, the scene stack with its result callbacks and audio pausing, input routing, render
 * hooks, frame timing, poweroff and asset creation. Booted gives every scene it makes the BIOS's
 * own call log. One list therefore shows kernel calls and scene hooks in the order they happened.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "support/RecordingScene.hpp"
#include "support/TestBios.hpp"
#include "vek/Error.hpp"
#include "vek/PowerOff.hpp"
#include "vek/Scene.hpp"
#include "vek/Trace.hpp"
#include "vek/VEK.hpp"
#include "vek/audio/AudioMixer.hpp"
#include "vek/extra/Splash.hpp"
#include "vek/input/Controller.hpp"
#include "vek/input/Key.hpp"
#include "vek/input/Keyboard.hpp"
#include "vek/input/Mouse.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/text/Font.hpp"
#include "vek/text/Textmap.hpp"
#include "vek/tiles/Tilemap.hpp"
#include "vek/tiles/Tileset.hpp"

using support::RecordingScene;
using support::TestBios;
using support::TestKernel;
using testing::ElementsAre;
using testing::IsEmpty;
using vek::input::ControllerButton;
using vek::input::ControllerEvent;
using vek::input::KeyboardEvent;
using vek::input::MouseButton;
using vek::input::MouseEvent;

namespace {

using Log = std::shared_ptr<std::vector<std::string>>;

// A feature that notes its enabling in the BIOS's call log and listens to the keyboard.
class NoteFeature : public vek::features::Feature {
public:
    // The kernel files the feature under this dotted name; a lookup by the bare class name finds
    // nothing.
    static constexpr const char* kClassName = "tests.NoteFeature";
    void enable(vek::VEK& vek) override {
        ++enabled;
        // The BIOS is cast without a check, which relies on these kernels being booted with a
        // TestBios, as Booted does.
        std::static_pointer_cast<TestBios>(vek.bios)->calls.push_back("NoteFeature.enable");
        // The listener counts the current scene's recorded keys when it runs. Features are enabled
        // after the kernel attaches its own keyboard listener, so the scene has already recorded
        // the event by then.
        vek.keyboard->listen([this, &vek](const KeyboardEvent&) { sawSceneKeys = keysOfScene(vek); });
    }
    // Returns 0 when there is no current scene or the scene is not a RecordingScene.
    static std::size_t keysOfScene(vek::VEK& vek) {
        auto s = std::dynamic_pointer_cast<RecordingScene>(vek.scene());
        return s ? s->keys.size() : 0;
    }
    int enabled = 0;
    std::size_t sawSceneKeys = 0;
};

// Scenes of one kernel, all logging into the BIOS's call log so their hooks interleave with its calls.
struct Booted {
    explicit Booted(bool withLogo = false, std::optional<std::vector<vek::features::FeatureClass>> features = {}) {
        auto bios = std::make_shared<TestBios>();
        // Aliasing constructor: the pointer shares ownership of the BIOS but points at its calls
        // vector. Scenes holding the log keep the BIOS alive and write to the same list the BIOS
        // appends to.
        log = std::shared_ptr<std::vector<std::string>>(bios, &bios->calls);
        // The main callback stores the scene it makes in first, so tests can reach that scene even
        // while a splash scene is current.
        k = TestKernel::boot(
            support::testRom(withLogo).build(), [this] { return first = scene("first"); }, std::move(features),
            vek::Resolution::PIXELS(256, 240), bios);
    }
    std::shared_ptr<RecordingScene> scene(const std::string& name) {
        // Each scene logs its hooks as its name plus a dot plus the hook, such as "first.init".
        return std::make_shared<RecordingScene>(name, log);
    }
    vek::VEK& vek() { return *k.vek; }

    Log log;
    std::shared_ptr<RecordingScene> first;
    TestKernel k;
};

}  // namespace

TEST(KernelBoot, RunsInOrderAndTheFirstSceneIsReadyBeforeBootReturns) {
    Booted b(false, std::vector{vek::features::featureClass<NoteFeature>()});
    // Boot runs in this order: the BIOS connects, then the frame buffer is made at the requested
    // resolution, then storage and the audio buffer, then features are enabled. Only after that
    // does the first scene get its mixer, init and enter, and all of this happens before boot
    // returns.
    EXPECT_THAT(b.k.bios->calls,
                ElementsAre("connect", "createFrameBuffer 256x240", "createStorage", "createAudioBuffer",
                            "NoteFeature.enable", "createAudioMixer", "first.init", "first.enter"));
    auto& vek = b.vek();
    EXPECT_EQ(vek.scene(), b.first);
    EXPECT_EQ(vek.width(), 256);
    EXPECT_EQ(vek.height(), 240);
    EXPECT_EQ(vek.controllers.size(), 4u);
    EXPECT_EQ(vek.controllers.at(3)->playerNum, 3);
    EXPECT_EQ(vek.storage, nullptr);
    EXPECT_EQ(vek.defaultFont->name, "kernal");
    // The BIOS holds a weak reference back to the kernel it is connected to.
    EXPECT_EQ(b.k.bios->kernel.lock(), b.k.vek);
    EXPECT_STREQ(vek::VEK::VERSION, "0.1.0");
    // The cache made the ROM's one sound from its stream: 4 mono frames.
    ASSERT_EQ(b.k.bios->buffers.size(), 1u);
    EXPECT_EQ(vek.audioBufferCache->get("shot"), b.k.bios->buffers[0]);
    EXPECT_EQ(b.k.bios->buffers[0]->frames.size(), 4u);
    // The attached scene shares the cache and clears with the darkest colour.
    EXPECT_EQ(b.first->audioMixer->audioBufferCache, vek.audioBufferCache);
    EXPECT_EQ(b.first->clearColorIndex, 1);
    // Setting the first scene has already pushed one result-callback slot.
    EXPECT_THAT(vek.sceneResultCallbacks(), testing::SizeIs(1));
}

TEST(KernelBoot, FeaturesAreKeptByDottedNameAndListenAfterTheKernel) {
    Booted b(false, std::vector{vek::features::featureClass<NoteFeature>()});
    auto& vek = b.vek();
    EXPECT_FALSE(vek.hasFeature());
    EXPECT_TRUE(vek.hasFeature("tests.NoteFeature"));
    EXPECT_TRUE(vek.hasFeature<NoteFeature>());
    EXPECT_FALSE(vek.hasFeature("NoteFeature"));
    auto f = vek.feature<NoteFeature>();
    ASSERT_TRUE(f);
    EXPECT_EQ(vek.getFeature("tests.NoteFeature"), f);
    vek.keyboard->input(u"`");
    // One input event reaches both the scene and the feature, and the scene sees it first.
    EXPECT_EQ(f->sawSceneKeys, 1u);  // the scene had the event before the feature
    vek.enable({vek::features::featureClass<NoteFeature>()});
    // Enabling the same class again builds a new instance and stores it under the same name, so
    // there is still one entry.
    EXPECT_NE(vek.feature<NoteFeature>(), f);  // a second enable replaces the entry
    EXPECT_EQ(vek.features.size(), 1u);
}

TEST(KernelBoot, DefaultFontFallsBackToTheFirstFontInRomOrderOrNone) {
    vek::Bytes glyph(16, 1);
    // The fonts are added in the order zeta, alpha. The default is the first font in ROM order,
    // not the first alphabetically. No main callback is given, so no scene is set.
    auto rom =
        support::RomBuilder().palette({0, 0xFFFFFF}).font("zeta", "a", 4, {glyph}).font("alpha", "b", 4, {glyph});
    auto k = TestKernel::boot(rom.build());
    EXPECT_EQ(k.vek->defaultFont->name, "zeta");
    EXPECT_EQ(k.vek->scene(), nullptr);

    auto bare = TestKernel::boot(support::RomBuilder().palette({0}).build());
    EXPECT_EQ(bare.vek->defaultFont, nullptr);
    // createTextmap without a font argument needs the default font and throws when there is none.
    EXPECT_THAT([&] { bare.vek->createTextmap(); },
                testing::ThrowsMessage<vek::Error>(testing::StrEq("No default font")));
}

TEST(KernelBoot, ABiosThatCannotMakeASoundFailsTheWholeBoot) {
    auto bios = std::make_shared<TestBios>();
    bios->audioBufferError = "Only mono and stereo are supported";
    bool mainCalled = false;
    // The BIOS's message is passed on with the chunk name appended. The failure happens while
    // sounds load, before main runs.
    EXPECT_THAT(
        [&] {
            TestKernel::boot(
                support::testRom().build(),
                [&] {
                    mainCalled = true;
                    return std::make_shared<vek::Scene>();
                },
                std::nullopt, vek::Resolution::PIXELS(256, 240), bios);
        },
        testing::ThrowsMessage<vek::Error>(
            testing::StrEq("Only mono and stereo are supported in sound chunk \"shot\"")));
    EXPECT_FALSE(mainCalled);
    EXPECT_TRUE(bios->kernel.expired());  // connected before the failure, nothing left dangling
}

TEST(KernelBoot, ALogoWithoutAFirstSceneIsAnError) {
    // With a logo, the kernel needs a first-scene callback to hand to the splash, so booting
    // without one throws.
    EXPECT_THROW(TestKernel::boot(support::testRom(true).build()), vek::Error);
}

TEST(Splash, ShowsTheLogoForOneSecondThenReplacesItself) {
    Booted b(true);
    auto& vek = b.vek();
    auto splash = std::dynamic_pointer_cast<vek::extra::Splash>(vek.scene());
    ASSERT_TRUE(splash);
    ASSERT_TRUE(b.first);  // built during the boot...
    EXPECT_EQ(splash->scene, b.first);
    EXPECT_EQ(b.first->inits, 0);  // ...but not yet initialised
    splash.reset();

    // One 0.25 s frame draws the splash. The dump window (18 wide and 10 high, at 119,115) shows a
    // border of index 1 around index 3, and no pixel on the screen is left at 0.
    b.k.frame(0.25);
    const auto& fb = *b.k.bios->frameBuffer;
    EXPECT_EQ(fb.dump(119, 115, 18, 10),
              "111111111111111111\n"
              "133333333333333331\n"
              "133333333333333331\n"
              "133333333333333331\n"
              "133333333333333331\n"
              "133333333333333331\n"
              "133333333333333331\n"
              "133333333333333331\n"
              "133333333333333331\n"
              "111111111111111111");
    EXPECT_EQ(fb.countNonZero(), 256 * 240);

    for (int i = 0; i < 3; ++i) b.k.frame(0.25);
    EXPECT_TRUE(std::dynamic_pointer_cast<vek::extra::Splash>(vek.scene()));  // 1.0 s done, still showing
    // The fifth frame, past one second, replaces the splash with first and initialises it. The
    // replacement leaves no history but adds a second, empty callback slot.
    b.k.frame(0.25);
    EXPECT_EQ(vek.scene(), b.first);
    EXPECT_EQ(b.first->inits, 1);
    EXPECT_THAT(vek.sceneHistory(), IsEmpty());
    ASSERT_THAT(vek.sceneResultCallbacks(), testing::SizeIs(2));
    EXPECT_FALSE(vek.sceneResultCallbacks()[0]);
    EXPECT_FALSE(vek.sceneResultCallbacks()[1]);
    vek.popScene(1);  // nothing to go back to
    EXPECT_EQ(vek.scene(), b.first);
}

TEST(Splash, TheFirstSceneSeesTheFontSetAfterBootOnlyWhenThereIsALogo) {
    for (bool logo : {true, false}) {
        auto bios = std::make_shared<TestBios>();
        std::string fontAtInit;
        auto rom = support::testRom(logo).font("russian", "Я", 8, {vek::Bytes(64, 2)}).build();
        auto k = TestKernel::boot(
            rom,
            [&] {
                auto s = std::make_shared<vek::Scene>();
                s->init = [&fontAtInit, raw = s.get()] { fontAtInit = raw->vek->defaultFont->name; };
                return s;
            },
            std::nullopt, vek::Resolution::PIXELS(256, 240), bios);
        k.vek->defaultFont = k.vek->rom->fonts.get("russian");  // what the start-up does right after booting
        for (int i = 0; i < 5; ++i) k.frame(0.25);
        // With a logo, first's init waits for the splash to end, so it sees the font set after
        // boot. Without a logo, init ran during boot and sees the ROM's default.
        EXPECT_EQ(fontAtInit, logo ? "russian" : "kernal") << "logo " << logo;
    }
}

TEST(Scenes, CoveringAndReturningRunsTheHooksAndTheResultCallback) {
    Booted b;
    auto& vek = b.vek();
    auto a = b.first;
    auto bScene = b.scene("b");
    std::vector<int> results;
    b.log->clear();
    // Covering (replace is false) runs the old scene's leave, then the new scene's mixer, init and
    // enter, and puts the old scene on the history.
    vek.setScene(bScene, false, [&](const std::any& r) { results.push_back(std::any_cast<int>(r)); });
    EXPECT_THAT(*b.log, ElementsAre("first.leave", "createAudioMixer", "b.init", "b.enter"));
    EXPECT_THAT(vek.sceneHistory(), ElementsAre(a));
    // The return enters a again without a second init, gives 42 to the callback registered with b,
    // and never calls b's leave.
    vek.popScene(42);
    EXPECT_EQ(vek.scene(), a);
    EXPECT_EQ(a->enters, 2);
    EXPECT_EQ(a->inits, 1);
    EXPECT_EQ(bScene->leaves, 0);
    EXPECT_THAT(results, ElementsAre(42));
    EXPECT_THAT(vek.sceneHistory(), IsEmpty());

    // Setting an attached scene again enters it without a second init.
    vek.setScene(bScene);
    EXPECT_EQ(bScene->inits, 1);
    EXPECT_EQ(bScene->enters, 2);
}

TEST(Scenes, ReplaceSkipsTheHistoryAndShiftsTheCallbackPairing) {
    Booted b;
    auto& vek = b.vek();
    auto s2 = b.scene("two"), s3 = b.scene("three");
    std::vector<std::string> called;
    vek.setScene(s2, false, [&](const std::any&) { called.push_back("cb2"); });
    // Replace leaves s2 without putting it on the history, but still pushes cb3 above cb2 on the
    // callback stack.
    vek.setScene(s3, true, [&](const std::any&) { called.push_back("cb3"); });
    EXPECT_EQ(s2->leaves, 1);
    EXPECT_THAT(vek.sceneHistory(), ElementsAre(b.first));
    vek.popScene();
    EXPECT_EQ(vek.scene(), b.first);
    EXPECT_THAT(called, ElementsAre("cb3"));  // paired by stack position, not by scene
    // The stack held three slots (the initial one, cb2 and cb3); the pop used up only cb3.
    EXPECT_THAT(vek.sceneResultCallbacks(), testing::SizeIs(2));

    // An empty history: nothing changes, the callback stack included.
    vek.popScene(7);
    EXPECT_EQ(vek.scene(), b.first);
    EXPECT_THAT(vek.sceneResultCallbacks(), testing::SizeIs(2));

    // An absent callback on top: the return happens, nothing is called.
    vek.setScene(s2);
    vek.popScene(5);
    EXPECT_EQ(vek.scene(), b.first);
    EXPECT_THAT(called, ElementsAre("cb3"));
}

TEST(Scenes, MixerPausesOnCoverAndResumesOnReturnButTheSceneLeftPlaysOn) {
    Booted b;
    auto& vek = b.vek();
    auto a = b.first;
    auto cover = b.scene("cover");
    // The cast exposes the test channel's pause and resume counts. The channel plays the cached
    // "shot" buffer.
    auto aSound = std::dynamic_pointer_cast<support::TestAudioChannel>(a->audioMixer->play("shot"));
    ASSERT_TRUE(aSound);
    EXPECT_EQ(aSound->buffer, vek.audioBufferCache->get("shot"));

    vek.setScene(cover);
    // Covering a scene pauses the channels its mixer is playing.
    EXPECT_FALSE(aSound->playing);
    EXPECT_EQ(aSound->pauses, 1);
    auto coverSound =
        std::dynamic_pointer_cast<support::TestAudioChannel>(cover->audioMixer->play("shot", nullptr, true));

    vek.popScene();
    EXPECT_TRUE(aSound->playing);
    EXPECT_EQ(aSound->resumes, 1);
    EXPECT_TRUE(coverSound->playing);  // popScene neither leaves nor pauses
    EXPECT_EQ(coverSound->pauses, 0);
    EXPECT_THAT(cover->audioMixer->playing, ElementsAre(coverSound));
}

TEST(Scenes, AnUnknownSoundIsTracedAndNothingPlays) {
    std::vector<std::string> traces;
    // setTraceSink returns the previous sink, which is put back before the assertions so the
    // lambda never outlives traces.
    auto previous = vek::setTraceSink([&](const std::string& line) { traces.push_back(line); });
    Booted b;
    auto mixer = TestKernel::mixerOf(*b.first);
    EXPECT_EQ(b.first->audioMixer->play("boom"), nullptr);
    vek::setTraceSink(previous);
    // The trace line ends with the missing name; play returns nullptr and the mixer creates no
    // channel.
    EXPECT_THAT(traces, ElementsAre(testing::EndsWith(": boom - no such audio buffer")));
    EXPECT_THAT(mixer->created, IsEmpty());
    EXPECT_THAT(mixer->playing, IsEmpty());
}

TEST(Input, EventsReachOnlyTheCurrentSceneMappedKeysDriveControllerOneFirst) {
    Booted b;
    auto& vek = b.vek();
    auto other = b.scene("other");
    vek.setScene(other);

    // LEFT drives pad 1's LEFT button, and that event reaches the current scene before the key
    // event.
    vek.keyboard->keyDown(vek::input::Key::LEFT);
    vek.keyboard->keyUp(vek::input::Key::Q);
    // Button coordinates outside the screen are passed through unchanged.
    vek.mouse->push(MouseButton::LEFT, 300, -5);
    auto* pad1 = vek.controllers.at(1).get();
    EXPECT_THAT(other->pads, ElementsAre(ControllerEvent::BUTTON_DOWN(pad1, ControllerButton::LEFT)));
    EXPECT_THAT(other->keys, ElementsAre(KeyboardEvent::KEY_DOWN(37), KeyboardEvent::KEY_UP(81)));
    EXPECT_THAT(other->mice, ElementsAre(MouseEvent::DOWN(MouseButton::LEFT, 300, -5)));
    // The covered scene is still on the history but gets no input.
    EXPECT_THAT(b.first->keys, IsEmpty());
    EXPECT_THAT(b.first->pads, IsEmpty());

    vek.mouse->moveTo(-1, 240);  // wrapped into the frame buffer, no event
    EXPECT_EQ(vek.mouse->x, 255);
    EXPECT_EQ(vek.mouse->y, 0);
    EXPECT_THAT(other->mice, testing::SizeIs(1));
}

TEST(Input, WithNoSceneEventsAreDroppedAndFramesDrawOnlyTheHooks) {
    auto k = TestKernel::boot(support::testRom().build());
    auto& vek = *k.vek;
    ASSERT_EQ(vek.scene(), nullptr);
    // With no current scene, these events are dropped without error.
    vek.keyboard->keyDown(vek::input::Key::ENTER);
    vek.keyboard->input(u"a");
    vek.mouse->release(MouseButton::LEFT, 1, 1);
    std::vector<std::string> order;
    vek.renderHooks.before.push_back([&](vek::VEK& v, vek::display::FrameBuffer& fb) {
        order.push_back("before");
        EXPECT_EQ(&v, &vek);
        fb.setIndex(0, 0, 2);
        // Added during the walk: still called in this frame.
        v.renderHooks.before.push_back([&](vek::VEK&, vek::display::FrameBuffer&) { order.push_back("late"); });
    });
    vek.renderHooks.after.push_back([&](vek::VEK&, vek::display::FrameBuffer&) { order.push_back("after"); });
    k.frame(0.016);
    EXPECT_THAT(order, ElementsAre("before", "late", "after"));
    // With no scene, nothing clears the buffer, so only the hook's pixel is non-zero.
    EXPECT_EQ(k.bios->frameBuffer->at(0, 0), 2);
    EXPECT_EQ(k.bios->frameBuffer->countNonZero(), 1);
    EXPECT_EQ(k.bios->frameBuffer->frames, 1);
}

TEST(Kernel, FrameTimeIsMeasuredBetweenTheEndsOfRenders) {
    Booted b;
    auto& vek = b.vek();
    // The BIOS clock feeds the frame time. The first render at 1000 ms records 1.0 s as the
    // previous end and reports 0. The second, at 1250 ms, reports 0.25 s.
    b.k.bios->timeMs = 1000;
    vek.render();
    EXPECT_EQ(vek.lastFrameTime, 0);
    EXPECT_EQ(vek.prevFrameTime, 1.0);
    b.k.bios->timeMs = 1250;
    vek.render();
    EXPECT_DOUBLE_EQ(vek.lastFrameTime, 0.25);
}

TEST(Kernel, PoweroffUnwindsWithCodeZero) {
    Booted b;
    try {
        // poweroff does not return: it throws PowerOff with code 0.
        b.vek().poweroff();
        FAIL();
    } catch (const vek::PowerOff& p) {
        EXPECT_EQ(p.code, 0);
    }
}

TEST(Kernel, CreatedAssetsCoverTheScreenAndNamedOnesJoinTheRom) {
    Booted b;
    auto& vek = b.vek();
    struct Case {
        int tileSize, h, v;
    };
    // A tilemap with no size covers the 256×240 screen, rounded up. With 7-pixel tiles, 256/7 ≈
    // 36.6 → 37 and 240/7 ≈ 34.3 → 35; with 16-pixel tiles, 240/16 = 15.
    for (const auto& c : {Case{8, 32, 30}, Case{7, 37, 35}, Case{16, 16, 15}}) {
        // With no name, the tileset stays out of the ROM. A named asset is registered, and each
        // new "m" replaces the previous one.
        auto ts = vek.createTileset(std::nullopt, 2, 2, c.tileSize);
        auto map = vek.createTilemap("m", ts);
        EXPECT_EQ(map->hTiles, c.h) << c.tileSize;
        EXPECT_EQ(map->vTiles, c.v) << c.tileSize;
        EXPECT_EQ(vek.rom->tilemaps.get("m"), map);
    }
    auto ts = vek.createTileset("sheet", 3, 1, 8);
    EXPECT_EQ(ts->tileSize, 8);
    EXPECT_EQ(ts->hTiles, 3);
    EXPECT_EQ(vek.rom->tilesets.get("sheet"), ts);
    // An explicit size overrides the size taken from the screen.
    EXPECT_EQ(vek.createTilemap(std::nullopt, ts, 4, 5)->hTiles, 4);

    auto font = vek.createFont("big", ts, u"xyz", 1);
    EXPECT_EQ(vek.rom->fonts.get("big"), font);
    // The last argument to createFont is stored as firstTileIndex.
    EXPECT_EQ(font->firstTileIndex, 1);
    auto text = vek.createTextmap();  // the default font, "kernal", 8-pixel glyphs
    EXPECT_EQ(text->hTiles, 32);
    EXPECT_EQ(text->vTiles, 30);
    // An explicit width overrides the 32 columns taken from the screen.
    EXPECT_EQ(vek.createTextmap(font, 3)->hTiles, 3);
}
