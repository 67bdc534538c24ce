// The OpenFL backend on the headless platform: frames and dt, stage input, fitting, the screen, PCM, channels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "headless/HeadlessPlatform.hpp"
#include "plat/MovieClip.hpp"
#include "plat/Sprite.hpp"
#include "support/HeapPeak.hpp"
#include "support/RecordingScene.hpp"
#include "support/TestBios.hpp"
#include "vek/Error.hpp"
#include "vek/Palette.hpp"
#include "vek/VEK.hpp"
#include "vek/audio/AudioBufferCache.hpp"
#include "vek/audio/AudioData.hpp"
#include "vek/audio/AudioDataStream.hpp"
#include "vek/audio/AudioEvent.hpp"
#include "vek/audio/IAudioStream.hpp"
#include "vek/input/Keyboard.hpp"
#include "vek/input/Mouse.hpp"
#include "vek/openfl/AudioBuffer.hpp"
#include "vek/openfl/AudioChannel.hpp"
#include "vek/openfl/AudioMixer.hpp"
#include "vek/openfl/BIOS.hpp"
#include "vek/openfl/FrameBuffer.hpp"

namespace {

using plat::headless::HeadlessPlatform;
using vek::input::KeyboardEvent;
using vek::openfl::BIOS;

// A scene that writes each update and render into the shared log, so a test can check their order,
// and keeps the dt of every update.
class StepScene : public support::RecordingScene {
public:
    explicit StepScene(std::shared_ptr<std::vector<std::string>> log) : RecordingScene("s", std::move(log)) {}
    void update(double dt) override {
        dts.push_back(dt);
        log->push_back("update");
    }
    void render(vek::display::FrameBuffer& fb) override {
        log->push_back("render");
        // Still draws through the base scene after logging.
        Scene::render(fb);
    }
    std::vector<double> dts;
};

// The program's start-up in small: a root clip, the main sprite, the BIOS on it, the kernel booted.
struct Rig {
    std::unique_ptr<HeadlessPlatform> platform;
    std::shared_ptr<plat::Sprite> main;
    std::shared_ptr<BIOS> bios;
    std::shared_ptr<vek::VEK> kernel;
    // The log is shared with the scene.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<StepScene> scene;

    // autosize is handed to the BIOS, and bootAtMs moves the scripted clock before start, so the
    // BIOS starts from that time. With boot false the rig stops after the BIOS, leaving no kernel.
    // beforeBios runs on the stage before the BIOS exists, so its listeners come first, and rom is
    // what the kernel boots.
    explicit Rig(bool autosize = true, std::int64_t bootAtMs = 0, bool boot = true,
                 std::function<void(plat::Stage&)> beforeBios = {},
                 std::shared_ptr<vek::rom::Rom> rom = support::testRom().build()) {
        platform = plat::headless::createPlatform();
        platform->advance(bootAtMs);
        // The start callback builds the display tree: a root clip on the stage, the main sprite in
        // it, and the BIOS on main.
        platform->start([&](plat::Stage& stage) {
            auto root = std::make_shared<plat::MovieClip>();
            stage.addChild(root);
            main = std::make_shared<plat::Sprite>();
            root->addChild(main);
            if (beforeBios) beforeBios(stage);
            bios = std::make_shared<BIOS>(main, autosize);
            if (!boot) return;
            scene = std::make_shared<StepScene>(log);
            // A 256 x 240 screen, with a scene factory that returns this rig's StepScene.
            vek::VEK::Config config{rom, vek::Resolution::PIXELS(256, 240), std::nullopt, [s = scene] { return s; }};
            kernel = vek::VEK::boot(bios, std::move(config));
        });
    }
    ~Rig() {
        // The kernel goes before the BIOS. Destroying the BIOS removes its stage listeners, as a
        // test below shows.
        kernel.reset();
        bios.reset();
    }
    plat::Stage& stage() { return platform->stage(); }
    // The bitmap's place and size on the stage, as the fitting tests compare them.
    plat::Rectangle placed() const {
        return {bios->bitmap->x, bios->bitmap->y, bios->bitmap->width(), bios->bitmap->height()};
    }
};

TEST(OpenflBios, FrameStepUpdatesByWholeMillisecondsSinceConnectThenRenders) {
    Rig rig(true, 40);
    EXPECT_EQ(rig.bios->name, "OpenFL");
    // lastTime starts at the clock's value at boot, 40 ms.
    EXPECT_EQ(rig.bios->lastTime, 40);
    // This BIOS offers no storage.
    EXPECT_EQ(rig.bios->createStorage(), nullptr);
    rig.log->clear();
    rig.platform->advance(125);  // the rest of the boot counts in the first frame
    rig.platform->frame();
    rig.platform->frames(2);  // 60 per second: 16 then 17 ms on the scripted clock
    ASSERT_EQ(rig.scene->dts.size(), 3u);
    // The first frame's dt covers all 125 ms since connect, given in seconds.
    EXPECT_EQ(rig.scene->dts[0], 0.125);
    EXPECT_EQ(rig.scene->dts[1], 16 / 1000.0);
    EXPECT_EQ(rig.scene->dts[2], 17 / 1000.0);
    // Each frame updates before it renders.
    EXPECT_EQ(*rig.log, (std::vector<std::string>{"update", "render", "update", "render", "update", "render"}));
    // lastTime ends at 40 + 125 + 16 + 17 = 198.
    EXPECT_EQ(rig.bios->lastTime, 40 + 125 + 33);
}

TEST(OpenflBios, NothingHappensBeforeConnectAndNoMouseBeforeTheScreen) {
    // Without autosize and without a kernel.
    Rig rig(false, 0, false);
    plat::Stage& s = rig.stage();
    // The BIOS listens for frames from its creation, but its keyboard listeners come only with a
    // kernel.
    EXPECT_EQ(s.enterFrame.size(), 1u);
    EXPECT_TRUE(s.keyDown.empty());
    rig.platform->frames(3);  // no kernel: the frame listener returns at once

    // A kernel on another BIOS, connected here too: our listeners come, but with no screen of ours
    // mouse events are dropped.
    auto other = support::TestKernel::boot(support::testRom().build());
    rig.bios->connect(other.vek);
    // Connecting adds one listener to each of the six input signals.
    for (std::size_t n : {s.keyDown.size(), s.textInput.size(), s.keyUp.size(), s.mouseMove.size(), s.mouseDown.size(),
                          s.mouseUp.size()}) {
        EXPECT_EQ(n, 1u);
    }
    EXPECT_TRUE(s.resize.empty());  // not autosized
    rig.platform->mouseMove(30, 60);
    rig.platform->frame();
    EXPECT_EQ(other.vek->mouse->x, 0);
    EXPECT_EQ(other.vek->mouse->y, 0);
    // Our listeners leave with the BIOS.
    rig.bios.reset();
    EXPECT_TRUE(s.enterFrame.empty());
    EXPECT_TRUE(s.keyDown.empty());
    EXPECT_TRUE(s.mouseUp.empty());
}

TEST(OpenflBios, StageInputReachesTheKernelInListenerOrder) {
    std::vector<std::string> seen;
    // beforeBios registers the "earlier" listeners before the BIOS adds its own, and "later" is
    // added afterwards, so each signal calls them in the order they were added.
    Rig rig(true, 0, true, [&](plat::Stage& s) {
        s.keyDown.add([&](const plat::KeyboardEvent&) { seen.push_back("earlier"); });
        s.textInput.add([&](const plat::TextEvent&) { seen.push_back("earlier"); });
    });
    rig.stage().keyDown.add([&](const plat::KeyboardEvent&) { seen.push_back("later"); });
    rig.scene->keyboardEvent = [&](const KeyboardEvent& e) {
        seen.push_back(e.type == KeyboardEvent::Type::INPUT ? "text" : "key " + std::to_string(e.keyCode));
        rig.scene->keys.push_back(e);
    };
    // type sends a key down, the text and a key up for key 65, and the BIOS forwards each to the
    // scene.
    rig.platform->type(65, "я!");
    rig.platform->keyDown(39);
    rig.platform->frame();
    // "later" follows only key downs, since only keyDown got a later listener. The key up of 65
    // has no test listener at all.
    EXPECT_EQ(seen, (std::vector<std::string>{"earlier", "key 65", "later", "earlier", "text", "key 65", "earlier",
                                              "key 39", "later"}));
    ASSERT_EQ(rig.scene->keys.size(), 4u);
    EXPECT_EQ(rig.scene->keys[1].text, u"я!");
    EXPECT_EQ(rig.scene->keys[2].type, KeyboardEvent::Type::KEY_UP);
    // The keyboard state follows the events: 39 is still down, and 65 was released by its key up.
    EXPECT_TRUE(rig.kernel->keyboard->isDown(39));
    EXPECT_FALSE(rig.kernel->keyboard->isDown(65));
}

TEST(OpenflBios, FitsTheBitmapIntoTheStageCentredAtARealScale) {
    struct Case {
        int w, h;
        plat::Rectangle want;
    };
    // The scale is the smaller of width / 256 and height / 240, unrounded. 1000 x 720 gives
    // min(3.9, 3) = 3, a 768 x 720 picture centred at (1000 - 768) / 2 = 116. 800 x 600 gives 2.5,
    // so 640 x 600 at x 80, and 256 x 1000 gives 1, centred at y 380.
    const Case cases[] = {{768, 720, {0, 0, 768, 720}},
                          {1000, 720, {116, 0, 768, 720}},
                          {800, 600, {80, 0, 640, 600}},
                          {256, 1000, {0, 380, 256, 240}}};
    Rig rig;
    // main holds only the bitmap.
    EXPECT_EQ(rig.main->numChildren(), 1u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        rig.platform->setStageSize(c.w, c.h);
        const plat::Rectangle r = rig.placed();
        EXPECT_DOUBLE_EQ(r.x, c.want.x);
        EXPECT_DOUBLE_EQ(r.y, c.want.y);
        EXPECT_DOUBLE_EQ(r.width, c.want.width);
        EXPECT_DOUBLE_EQ(r.height, c.want.height);
    }
    // An empty stage shrinks the picture to nothing; mouse points then come out as 0, not garbage.
    rig.platform->setStageSize(0, 0);
    EXPECT_EQ(rig.placed().width, 0);
    rig.platform->mouseMove(5, 5);
    rig.platform->frame();
    EXPECT_EQ(rig.kernel->mouse->x, 0);
}

TEST(OpenflBios, WithoutAutosizeTheBitmapStaysUnscaled) {
    // Not autosized, so resizing the stage leaves the bitmap at its origin at 256 x 240.
    Rig rig(false);
    rig.platform->setStageSize(1000, 720);
    const plat::Rectangle r = rig.placed();
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.width, 256);
    EXPECT_EQ(r.height, 240);
}

TEST(OpenflBios, MouseMovesWrapIntoTheScreenButPressesReportThePointAsIs) {
    Rig rig;
    rig.scene->mouseEvent = [&](const vek::input::MouseEvent& e) { rig.scene->mice.push_back(e); };
    vek::input::Mouse& mouse = *rig.kernel->mouse;
    rig.platform->mouseMove(767, 719);  // scale 3 at (0, 0): the bottom right pixel
    rig.platform->frame();
    // 767 / 3 = 255.67 truncates to 255, and 719 / 3 to 239.
    EXPECT_EQ(mouse.x, 255);
    EXPECT_EQ(mouse.y, 239);
    rig.platform->mouseMove(-3, 6);  // one pixel left of the picture
    rig.platform->frame();
    // -3 / 3 = -1 wraps to 255 on a 256-wide screen, and 6 / 3 is 2.
    EXPECT_EQ(mouse.x, 255);
    EXPECT_EQ(mouse.y, 2);
    // Presses are reported in screen pixels without wrapping, so x -1 stays -1.
    rig.platform->mouseDown(-3, 6);
    rig.platform->mouseUp(767.9, 719.9);
    rig.platform->mouseMove(-1, 0);  // under one pixel left truncates to 0
    // The three stage events are handled in this frame, and only the press and the release reach
    // the scene as events.
    rig.platform->frame();
    ASSERT_EQ(rig.scene->mice.size(), 2u);
    EXPECT_EQ(rig.scene->mice[0], vek::input::MouseEvent::DOWN(vek::input::MouseButton::LEFT, -1, 2));
    EXPECT_EQ(rig.scene->mice[1], vek::input::MouseEvent::UP(vek::input::MouseButton::LEFT, 255, 239));
    EXPECT_EQ(mouse.x, 0);
    EXPECT_EQ(mouse.y, 0);
    // Letterboxed at 2.5 from x = 80: stage 80 + 2.5 * 10 is pixel 10.
    rig.platform->setStageSize(800, 600);
    rig.platform->mouseMove(105, 599);
    rig.platform->frame();
    EXPECT_EQ(mouse.x, 10);
    // 599 / 2.5 = 239.6 truncates to 239.
    EXPECT_EQ(mouse.y, 239);
}

TEST(OpenflFrameBuffer, PixelsAndClearsLandOpaqueInTheBitmapAndOnTheStage) {
    Rig rig;
    // The kernel's frame buffer must belong to this backend and be the same one the BIOS holds.
    auto fb = std::dynamic_pointer_cast<vek::openfl::FrameBuffer>(rig.kernel->frameBuffer);
    ASSERT_TRUE(fb);
    EXPECT_EQ(rig.bios->frameBuffer, fb);
    EXPECT_EQ(rig.bios->bitmap->bitmapData, fb->bitmapData);
    const plat::BitmapData& data = *fb->bitmapData;
    EXPECT_FALSE(data.transparent());
    // The shared palette now packs 0xAARRGGBB; ROM colours have alpha 0.
    EXPECT_EQ(rig.kernel->rom->palette->get(2)->output(), 0x808080);

    fb->clear(0);
    // Every pixel is opaque: the alpha is forced to FF on top of the palette colour.
    for (int i = 0; i < data.width() * data.height(); ++i) ASSERT_EQ(data.pixels()[i], 0xFF000000u) << i;
    fb->clear(3);
    // Index 3 is white, and both corners are written.
    EXPECT_EQ(data.getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(data.getPixel32(255, 239), 0xFFFFFFFFu);
    fb->clear(77);  // no such colour: opaque black
    EXPECT_EQ(data.getPixel32(17, 9), 0xFF000000u);

    // Pixel writes happen between beginFrame and endFrame, while the bitmap is locked.
    fb->beginFrame();
    EXPECT_TRUE(data.locked());
    fb->setIndex(3, 4, 2);
    fb->setIndex(255, 239, 1);
    fb->setIndex(5, 5, 200);        // outside the palette: opaque black
    fb->setPixel(256, 0, nullptr);  // off the screen: ignored
    fb->setPixel(-1, 3, nullptr);
    fb->endFrame();
    EXPECT_FALSE(data.locked());
    // Index 2 lands as its palette colour 0x808080 with an alpha of FF.
    EXPECT_EQ(data.getPixel32(3, 4), 0xFF808080u);
    EXPECT_EQ(data.getPixel32(255, 239), 0xFF404040u);
    EXPECT_EQ(data.getPixel32(5, 5), 0xFF000000u);
    EXPECT_EQ(data.getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(fb->getIndex(3, 4), 2);

    // The stage as a window would show it: 3 x 3 blocks at scale 3.
    const auto shot = rig.platform->capture();
    // Screen pixel (3, 4) covers stage x 9..11 and y 12..14. The sample at row 13, column 11 of
    // the 768-wide stage lies inside that block.
    EXPECT_EQ(shot[(4 * 3 + 1) * 768 + 3 * 3 + 2], 0xFF808080u);
    EXPECT_EQ(shot[719 * 768 + 767], 0xFF404040u);
}

TEST(OpenflFrameBuffer, RowsLandInTheBitmapAsTheirPixelsWouldOneByOne) {
    auto palette = std::make_shared<vek::Palette>(std::vector<vek::Color32>{
        vek::Color32::ofRGB8(0x112233), vek::Color32::ofRGB8(0x445566), vek::Color32::ofRGB8(0x778899)});
    vek::openfl::FrameBuffer rows(8, 3, palette), pixels(8, 3, palette);
    // Both buffers scroll by 2, so the row writer must apply the same scroll as single pixels do.
    rows.scrollX = pixels.scrollX = 2;
    const std::uint8_t src[] = {1, 0, 2, 9, 1, 2, 0, 1, 2, 1};  // 9 has no colour
    // The first run fits, the second starts 4 px left of the bitmap, and the third runs past its
    // right edge.
    const struct { int x, y, n; } runs[] = {{0, 0, 6}, {-4, 1, 10}, {3, 2, 10}};
    for (const auto& r : runs) {
        // With Skip::StoredZero the row writer must leave zero sources untouched, like the
        // reference loop, which skips src zeros.
        rows.setIndexRow(r.x, r.y, src, 1, r.n, nullptr, vek::display::FrameBuffer::Skip::StoredZero);
        for (int i = 0; i < r.n; ++i)
            if (src[i] != 0) pixels.setIndex(r.x + i, r.y, src[i]);
    }
    const plat::BitmapData& a = *rows.bitmapData;
    const plat::BitmapData& b = *pixels.bitmapData;
    // Every pixel of the two bitmaps must agree.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(a.getPixel32(x, y), b.getPixel32(x, y)) << x << "," << y;
    EXPECT_EQ(a.getPixel32(2, 0), 0xFF445566u);
    EXPECT_EQ(a.getPixel32(5, 0), 0xFF000000u);  // the colourless index shows opaque black

    // Runs handed to it directly are kept inside the bitmap.
    const vek::Color32* one[] = {palette->get(0), palette->get(0), palette->get(0)};
    // setPixelRow writes the given colours directly. Runs at x 6, at x -1 and on row 3, past the
    // last of the three rows, must stay within the bitmap.
    rows.setPixelRow(6, 0, one, 3);
    rows.setPixelRow(-1, 1, one, 3);
    rows.setPixelRow(0, 3, one, 3);
    // Pixel 7 of row 0 now holds palette colour 0, 0x112233.
    EXPECT_EQ(a.getPixel32(7, 0), 0xFF112233u);
    EXPECT_EQ(a.getPixel32(0, 1), b.getPixel32(0, 1));
}

TEST(OpenflFrameBuffer, RefusesASizeTheBitmapCannotHold) {
    auto platform = plat::headless::createPlatform();
    auto palette = std::make_shared<vek::Palette>(std::vector<vek::Color32>{vek::Color32::ofRGB8(0x112233)});
    // A width of 0 throws vek::Error.
    EXPECT_THROW(vek::openfl::FrameBuffer(0, 240, palette), vek::Error);
    vek::openfl::FrameBuffer fb(2, 2, palette);
    EXPECT_EQ(fb.bitmapData->getPixel32(1, 1), 0xFF000000u);  // filled with 0 at creation
}

// A stream of given frames, as the ROM's sounds yield them.
class ListStream : public vek::audio::IAudioStream {
public:
    // numSamples is the frame count. Channels and rate pass through unchecked, so the refusals can
    // be tested.
    ListStream(int channels, int rate, std::vector<std::vector<double>> frames)
        : IAudioStream(channels, rate, static_cast<int>(frames.size())), frames_(std::move(frames)) {}
    bool hasNext() override { return pos_ < frames_.size(); }
    vek::audio::AudioFrame next() override {
        // taken counts reads, so a test can show that a refusal came before any frame was read.
        ++taken;
        // Each frame carries its index and its channel values.
        return {static_cast<int>(pos_), frames_[pos_++]};
    }
    int taken = 0;

private:
    std::vector<std::vector<double>> frames_;
    std::size_t pos_ = 0;
};

TEST(OpenflAudioBuffer, ConvertsFramesTo16BitPcmTruncatingTowardZero) {
    auto platform = plat::headless::createPlatform();
    struct Case {
        int channels;
        std::vector<std::vector<double>> frames;
        std::vector<std::int16_t> want;
    };
    // Samples scale by 32767 and truncate toward zero: 0.5 gives 16383.5 -> 16383, 0.25 gives
    // 8191.75 -> 8191, and 0.1 gives 3276.7 -> 3276. -1.0 gives -32767, while out-of-range values
    // clamp, 1.5 to 32767 and -1.5 to -32768.
    const Case cases[] = {
        {1, {{1.0}, {-1.0}, {0.5}, {-0.5}}, {32767, -32767, 16383, -16383}},
        {2,
         {{0.0, 0.25}, {0.99999, -0.99999}, {0.1, -0.1}, {1.5, -1.5}},
         {0, 8191, 32766, -32766, 3276, -3276, 32767, -32768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        ListStream stream(c.channels, 8000, c.frames);
        vek::openfl::AudioBuffer buffer(stream);
        EXPECT_EQ(buffer.numChannel(), c.channels);
        EXPECT_EQ(buffer.numSamples(), 4);
        EXPECT_EQ(buffer.sampleRate(), 8000);
        ASSERT_TRUE(buffer.sound);
        EXPECT_EQ(buffer.sound->numChannels(), c.channels);  // stereo exactly for two
        EXPECT_EQ(buffer.sound->numSamples(), 4);
        EXPECT_EQ(buffer.sound->samples().size() * 2, 4u * c.channels * 2);  // 8 and 16 bytes
        // Stereo frames are interleaved, left then right.
        EXPECT_EQ(buffer.sound->samples(), c.want);
        EXPECT_EQ(buffer.sound->sampleRate(), 8000.0);
    }
}

TEST(OpenflAudioBuffer, RomSoundsConvertInBlocksToWhatTheirFramesGiveOneByOne) {
    auto platform = plat::headless::createPlatform();
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        // Longer than one block of frames, and not a whole number of blocks.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(2500 * channels * 2));
        // An arbitrary byte pattern, so the samples vary across block boundaries.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
        // 16-bit samples take 2 bytes per sample per channel, giving 2500 frames.
        const vek::audio::AudioData sound("s", channels, 8000, 16, bytes);
        std::vector<std::vector<double>> frames;
        // The reference reads the same sound one frame at a time into a ListStream.
        for (auto it = sound.iterator(); it->hasNext();) frames.push_back(it->next().value);
        ListStream oneByOne(channels, 8000, frames);
        auto inBlocks = sound.iterator();
        const vek::openfl::AudioBuffer want(oneByOne), got(*inBlocks);
        EXPECT_EQ(got.sound->numSamples(), 2500);
        EXPECT_EQ(got.sound->samples(), want.sound->samples());
        // The block conversion consumes the whole stream.
        EXPECT_FALSE(inBlocks->hasNext());
    }
}

TEST(OpenflAudioBuffer, RefusesThreeChannelsAndADamagedRate) {
    auto platform = plat::headless::createPlatform();
    ListStream three(3, 8000, {{0, 0, 0}});
    try {
        vek::openfl::AudioBuffer b(three);
        FAIL() << "no error";
    } catch (const vek::Error& e) {
        EXPECT_STREQ(e.what(), "Only mono and stereo are supported");
    }
    EXPECT_EQ(three.taken, 0);  // refused before reading
    // A rate of 0 is refused with the platform's message.
    ListStream none(1, 0, {{0.5}});
    try {
        vek::openfl::AudioBuffer b(none);
        FAIL() << "no error";
    } catch (const vek::Error& e) {
        EXPECT_STREQ(e.what(), "Cannot load the sound: Invalid sample rate 0.000000");
    }
}

TEST(OpenflAudioBuffer, SoundsAtEveryRateTheRomHoldsBootPlayAndEndAfterTheirDuration) {
    struct Case {
        int rate;
        int frames;
    };
    // From one frame a second to the largest 24-bit rate (about 1.00005 ms for 16,778 frames).
    for (const Case c : {Case{1, 3}, Case{50, 5}, Case{8000, 800}, Case{16'777'215, 16'778}}) {
        SCOPED_TRACE(c.rate);
        // 2 bytes per frame of 16-bit mono, all 0x10.
        const vek::Bytes pcm(static_cast<std::size_t>(c.frames) * 2, 0x10);
        Rig rig(true, 0, true, {}, support::testRom().sound("tone", 1, c.rate, 16, pcm).build());
        ASSERT_TRUE(rig.kernel);
        // The buffer is looked up in the kernel's audio buffer cache by its ROM name.
        const auto buffer =
            std::dynamic_pointer_cast<vek::openfl::AudioBuffer>(rig.kernel->audioBufferCache->get("tone"));
        ASSERT_TRUE(buffer);
        EXPECT_EQ(buffer->sound->sampleRate(), c.rate);
        EXPECT_EQ(buffer->sound->samples().size(), static_cast<std::size_t>(c.frames));  // kept as loaded

        auto channel = rig.scene->audioMixer->play(std::string("tone"));
        ASSERT_TRUE(channel);
        int ended = 0;
        channel->listen([&ended](const vek::audio::AudioEvent&) { ++ended; });
        // The sound's length in ms, rounded up to whole clock ms. Rate 50 with 5 frames gives 100
        // ms and rate 1 with 3 frames gives 3000 ms, while the largest rate gives about 1.00005
        // ms, so it is due at 2.
        const double lengthMs = c.frames * 1000.0 / c.rate;
        const auto due = static_cast<std::int64_t>(std::ceil(lengthMs));
        rig.platform->advance(due - 1);
        rig.platform->frame();
        // One ms before the due time the sound has not ended.
        EXPECT_EQ(ended, 0) << "before " << lengthMs << " ms";
        rig.platform->advance(1);
        rig.platform->frame();
        // At the due time the end event fires exactly once.
        EXPECT_EQ(ended, 1);
    }
}

// The cache of a ROM's sounds keeps what they hold and little more: no copy of a name, no block of
// samples for a sound without any, and nothing on the way that a sound of no length does not need.
TEST(OpenflAudioBuffer, TheCacheCostsWhatItsSoundsHold) {
    // Many sounds, so the per-sound cost dominates the measurement; all are empty 8-bit mono with
    // long names.
    constexpr int kSounds = 20000;
    support::RomBuilder b = support::testRom();
    for (int i = 0; i < kSounds; ++i) b.sound("a sound of the dungeon, number " + std::to_string(i), 1, 8000, 8, {});
    Rig rig(true, 0, true, {}, b.build());
    ASSERT_TRUE(rig.kernel);
    // The heap peak is reset after boot, so only the cache's construction is measured.
    support::resetHeapPeak();
    const std::size_t before = support::liveHeapBytes();
    // The optional lets the cache be built in place between the two measurements.
    std::optional<vek::audio::AudioBufferCache> cache(std::in_place, *rig.kernel);
    const std::size_t kept = support::liveHeapBytes() - before;
    const std::size_t peak = support::peakHeapBytes() - before;
    // A pointer in the cache, the buffer and the platform's sound, some 180 to 190 bytes in all; a name's
    // copy or a list of samples of its own would pass it.
    EXPECT_LE(kept, std::size_t{kSounds} * 200);
    EXPECT_LE(peak, kept + 1024) << "built more on the way than it keeps";
    const auto buffer = std::dynamic_pointer_cast<vek::openfl::AudioBuffer>(
        cache->get("a sound of the dungeon, number " + std::to_string(kSounds - 1)));
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->sound->numSamples(), 0);
    // A name past the last sound gives nullptr.
    EXPECT_EQ(cache->get("a sound of the dungeon, number " + std::to_string(kSounds)), nullptr);
}

// A sound the platform cannot play is named by its chunk, as the reader names what it refuses.
TEST(OpenflAudioBuffer, TheCacheNamesTheSoundItCannotMake) {
    const struct {
        int channels;
        int rate;
        const char* message;
    } cases[] = {
        {3, 8000, "Only mono and stereo are supported in sound chunk \"b\\x07\""},
        {1, 0, "Cannot load the sound: Invalid sample rate 0.000000 in sound chunk \"b\\x07\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto rom =
            support::testRom().sound("a", 1, 8000, 8, {1}).sound("b\a", c.channels, c.rate, 8, {1, 2, 3}).build();
        try {
            // The error comes from booting, inside the Rig constructor.
            Rig rig(true, 0, true, {}, rom);
            ADD_FAILURE() << "booted";
        } catch (const vek::Error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(OpenflAudioBuffer, AShortStreamIsPaddedWithSilence) {
    auto platform = plat::headless::createPlatform();
    class Short : public ListStream {
    public:
        // Claims three samples while yielding only one frame.
        Short() : ListStream(1, 1000, {{0.5}}) { numSamples = 3; }
    } stream;
    vek::openfl::AudioBuffer buffer(stream);
    // The two missing samples are zero.
    EXPECT_EQ(buffer.sound->samples(), (std::vector<std::int16_t>{16383, 0, 0}));
}

// Channels on the headless clock: a one-second mono sound at 1000 Hz.
struct ChannelRig {
    Rig rig;
    std::shared_ptr<vek::openfl::AudioBuffer> buffer;
    std::shared_ptr<vek::audio::AudioMixer> mixer;
    ChannelRig() {
        // 1000 frames at 1000 Hz make one second, so a position in ms equals the frames played.
        ListStream stream(1, 1000, std::vector<std::vector<double>>(1000, {0.25}));
        buffer = std::make_shared<vek::openfl::AudioBuffer>(stream);
        // The mixer comes from this rig's BIOS.
        mixer = rig.bios->createAudioMixer();
    }
    std::shared_ptr<vek::openfl::AudioChannel> play(bool loop, int& ended) {
        // No name, so the buffer is played directly.
        auto c = std::dynamic_pointer_cast<vek::openfl::AudioChannel>(mixer->play(std::nullopt, buffer, loop));
        c->listen([&ended](const vek::audio::AudioEvent&) { ++ended; });
        return c;
    }
    // Advances the scripted clock, then runs a frame, which is where channel ends are noticed.
    void step(int ms) {
        rig.platform->advance(ms);
        rig.platform->frame();
    }
};

TEST(OpenflAudioChannel, PauseKeepsThePositionAndResumeGoesOnFromThere) {
    ChannelRig r;
    int ended = 0;
    auto c = r.play(false, ended);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_FALSE(c->isEnded());
    r.step(300);
    r.mixer->pause();
    EXPECT_FALSE(c->isPlaying());
    // Pausing records the position and stops the platform channel.
    EXPECT_EQ(c->_position, 300);
    EXPECT_EQ(r.rig.platform->playingChannels(), 0u);
    r.step(5000);  // paused time does not count
    EXPECT_EQ(ended, 0);
    r.mixer->resume();
    EXPECT_TRUE(c->isPlaying());
    // Resuming restarts from the saved 300 ms.
    EXPECT_EQ(c->channel->position(), 300);
    r.step(650);
    // 300 + 650 = 950 ms, 50 short of the end.
    EXPECT_EQ(c->channel->position(), 950);
    EXPECT_EQ(ended, 0);
    r.step(50);  // reaches the end; the completion comes with this frame
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_TRUE(c->isEnded());
    // An ended channel leaves the mixer's playing list.
    EXPECT_TRUE(r.mixer->playing.empty());
    r.step(2000);
    EXPECT_EQ(ended, 1);
}

TEST(OpenflAudioChannel, ALoopStartsOverAtItsEndAndNeverEnds) {
    ChannelRig r;
    int ended = 0;
    auto c = r.play(true, ended);
    for (int lap = 0; lap < 3; ++lap) {
        // Each lap ends the platform channel at 1000 ms and starts a fresh one at 0.
        const plat::SoundChannel* before = c->channel.get();
        r.step(1000);
        EXPECT_NE(c->channel.get(), before);  // a fresh platform channel from 0
        EXPECT_EQ(c->channel->position(), 0);
        EXPECT_TRUE(c->isPlaying());
    }
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(r.mixer->playing.size(), 1u);
    // Still one playing channel, so the old channels are not left behind.
    EXPECT_EQ(r.rig.platform->playingChannels(), 1u);
    r.step(400);
    r.mixer->pause();
    // The pause saves 400 ms. After resuming there, 600 more reach the end, and the loop restarts
    // at 0.
    EXPECT_EQ(c->_position, 400);
    r.mixer->resume();
    r.step(600);
    EXPECT_EQ(c->channel->position(), 0);  // looped again from the resumed position
    // Stop silences the platform channel and reports the end.
    c->stop();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(r.rig.platform->playingChannels(), 0u);
    EXPECT_TRUE(r.mixer->playing.empty());
}

TEST(OpenflAudioMixer, RefusesBuffersOfAnotherBackend) {
    ChannelRig r;
    auto foreign = std::make_shared<support::TestAudioBuffer>("x", 1, 4, 8000);
    // A TestAudioBuffer from another backend throws vek::Error, while the backend's own buffer
    // yields an openfl AudioChannel.
    EXPECT_THROW(r.mixer->createAudioChannel(foreign, false), vek::Error);
    EXPECT_TRUE(std::dynamic_pointer_cast<vek::openfl::AudioChannel>(r.mixer->createAudioChannel(r.buffer, true)));
}

}  // namespace
