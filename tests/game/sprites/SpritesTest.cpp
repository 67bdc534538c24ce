/*
 * Tests the game's drawing systems on an Engine with a RecordingFrameBuffer. SpriteSystem draws a
 * Sprite at its Spatial position minus anchor times size, floored. AnimationSystem starts the
 * animation named by an Animation component on a Sprite or on every side of a DirSprite.
 * DirSpriteSystem draws the side that Direction faces, and DrawTextSystem draws Text through an
 * optional ColorMap. Solid one-index sprites let each drawn box be checked by its pixel count and
 * two corners, and TraceCapture counts trace lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "components/Animation.hpp"
#include "components/ColorMap.hpp"
#include "components/DirSprite.hpp"
#include "components/Direction.hpp"
#include "components/Spatial.hpp"
#include "components/Sprite.hpp"
#include "components/Text.hpp"
#include "support/RecordingFrameBuffer.hpp"
#include "systems/AnimationSystem.hpp"
#include "systems/DirSpriteSystem.hpp"
#include "systems/DrawTextSystem.hpp"
#include "systems/SpriteSystem.hpp"
#include "vek/Error.hpp"
#include "vek/Trace.hpp"
#include "vek/display/Sprite.hpp"
#include "vek/ecs/Engine.hpp"
#include "vek/text/Font.hpp"
#include "vek/tiles/Tileset.hpp"

using vek::ecs::Engine;
using vek::ecs::Entity;
using vek::ecs::EntityPtr;

namespace {

// w x h frames all of one index; "idle" is frame 0, "run" frames 1 to 3; 250 ms each.
std::shared_ptr<vek::display::Sprite> solidSprite(int w, int h, int index) {
    auto sprite = std::make_shared<vek::display::Sprite>("s" + std::to_string(index), w, h);
    // Four frames of w*h pixels all set to index, so any drawn pixel of the sprite reads back as
    // index.
    for (int f = 0; f < 4; ++f)
        sprite->addFrame(std::vector<std::uint8_t>(static_cast<std::size_t>(w * h), std::uint8_t(index)), 250);
    sprite->addAnimation("idle", 0, 0, 0);
    sprite->addAnimation("run", 1, 3, 0);
    return sprite;
}

// The four sides drawn in indices 1 (LEFT) to 4 (DOWN).
components::DirSprite::Sprites fourSides(int w, int h) {
    components::DirSprite::Sprites out;
    // Each side is filled with its direction value plus one, so no side draws 0, the value
    // countNonZero treats as undrawn.
    for (Dir d : kAllDirs) out[d] = solidSprite(w, h, static_cast<int>(d) + 1)->createObject();
    return out;
}

// Exactly the on-screen part of the w x h box at (x, y) is drawn, all in index.
void expectBox(const support::RecordingFrameBuffer& fb, int x, int y, int w, int h, int index) {
    // Clips the box to the buffer. For the box at (-6, -2), 16 x 24 on 128 x 128, x0=0, y0=0,
    // x1=10, y1=22, so 220 pixels are expected.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, fb.width()), y1 = std::min(y + h, fb.height());
    // Matching the area means nothing was drawn outside the clipped box and nothing inside it was
    // left out.
    EXPECT_EQ(fb.countNonZero(), (x1 - x0) * (y1 - y0)) << "box at " << x << ", " << y;
    EXPECT_EQ(fb.at(x0, y0), index) << "box at " << x << ", " << y;
    EXPECT_EQ(fb.at(x1 - 1, y1 - 1), index) << "box at " << x << ", " << y;
}

// Swaps the global trace sink for one that records lines, and puts the previous sink back on
// destruction.
struct TraceCapture {
    std::vector<std::string> lines;
    // Initialised after lines, so the lambda, which pushes into lines, only runs once lines
    // exists.
    vek::TraceSink saved = vek::setTraceSink([this](const std::string& l) { lines.push_back(l); });
    ~TraceCapture() { vek::setTraceSink(saved); }
    // Number of recorded lines that contain text anywhere, not lines equal to it.
    int count(const std::string& text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
};

TEST(SpriteSystemTest, DrawsAnchoredAndFloored) {
    struct Case {
        double x, y, ax, ay;
        int left, top;
    } cases[] = {{100.7, 50.2, 0.5, 1.0, 92, 26},
                 {100.7, 50.2, 0, 0, 100, 50},
                 {-0.5, 3.0, 0, 0, -1, 3},
                 {10, 10, 1.0, 0.5, -6, -2}};
    auto rom = solidSprite(16, 24, 3);
    // A fresh engine and buffer each case, so expectBox only ever sees one box.
    for (const auto& c : cases) {
        Engine engine;
        engine.addSystem(std::make_shared<systems::SpriteSystem>());
        auto sprite = std::make_shared<components::Sprite>(rom, c.ax, c.ay);
        engine.add({Entity::of({sprite, std::make_shared<components::Spatial>(c.x, c.y)})});
        support::RecordingFrameBuffer fb(128, 128, support::greyPalette(8));
        engine.render(fb);
        expectBox(fb, c.left, c.top, 16, 24, 3);
    }
    // A null sprite is rejected when the component is built.
    EXPECT_THROW(components::Sprite(nullptr), vek::Error);
}

TEST(SpriteSystemTest, PlaysOnlyWhenAnAnimationOrItsCreatorStartsIt) {
    Engine engine;
    engine.addSystem(std::make_shared<systems::SpriteSystem>());
    engine.addSystem(std::make_shared<systems::AnimationSystem>());
    auto still = std::make_shared<components::Sprite>(solidSprite(4, 4, 1));
    auto running = std::make_shared<components::Sprite>(solidSprite(4, 4, 1));
    engine.add({Entity::of({still, std::make_shared<components::Spatial>(0, 0)})});
    // Only this entity has an Animation, so only its sprite is started.
    engine.add({Entity::of(
        {running, std::make_shared<components::Spatial>(0, 0), std::make_shared<components::Animation>("run")})});
    engine.update(0.25);  // the animation is chosen after the sprite update: still on frame 1
    EXPECT_FALSE(still->sprite->playing);
    EXPECT_TRUE(running->sprite->playing);
    EXPECT_EQ(running->sprite->currentAnimaionName(), "run");
    EXPECT_EQ(running->sprite->currentFrameIndex, 1);
    // One more second of 250 ms frames moves the running sprite past frame 1. The still one stays
    // at frame 0 because nothing started it.
    for (int i = 0; i < 4; ++i) engine.update(0.25);
    EXPECT_EQ(still->sprite->currentFrameIndex, 0);
    EXPECT_GT(running->sprite->currentFrameIndex, 1);
}

struct DirSpriteFixture : ::testing::Test {
    Engine engine;
    std::shared_ptr<components::DirSprite> ds = std::make_shared<components::DirSprite>(fourSides(8, 8));
    std::shared_ptr<components::Direction> dir = std::make_shared<components::Direction>(Dir::RIGHT);
    std::shared_ptr<components::Spatial> at = std::make_shared<components::Spatial>(20.5, 30.9);
    std::shared_ptr<components::Animation> anim = std::make_shared<components::Animation>("idle");

    void SetUp() override {
        engine.addSystem(std::make_shared<systems::AnimationSystem>());
        engine.addSystem(std::make_shared<systems::DirSpriteSystem>());
        // AnimationSystem is added before DirSpriteSystem.
        engine.add({Entity::of({dir, ds, at, anim})});
    }
    int frameOf(Dir d) const { return ds->sprites.at(d)->currentFrameIndex; }
};

TEST_F(DirSpriteFixture, DrawsTheFacedSideAnchored) {
    struct Case {
        Dir side;
        double px, py;
        int left, top;
    } cases[] = {{Dir::RIGHT, 0.5, 0.5, 16, 26},
                 {Dir::UP, 0.5, 1.0, 16, 22},
                 {Dir::LEFT, 0, 0, 20, 30},
                 {Dir::DOWN, 1, 1, 12, 22}};
    for (const auto& c : cases) {
        dir->value = c.side;
        ds->px = c.px;
        ds->py = c.py;
        support::RecordingFrameBuffer fb(64, 64, support::greyPalette(8));
        engine.render(fb);
        expectBox(fb, c.left, c.top, 8, 8, static_cast<int>(c.side) + 1);
    }
    // A side without an object shows nothing.
    ds->sprites.erase(Dir::DOWN);
    support::RecordingFrameBuffer fb(64, 64, support::greyPalette(8));
    engine.render(fb);
    EXPECT_EQ(fb.countNonZero(), 0);
}

TEST_F(DirSpriteFixture, AllSidesSwitchTogetherAndATurnContinuesTheAnimation) {
    // The first update starts "idle" on all four sides, not only the faced one.
    engine.update(0.25);
    EXPECT_EQ(ds->animation, "idle");
    for (Dir d : kAllDirs) EXPECT_TRUE(ds->sprites.at(d)->playing);

    // Changing the requested name makes the next update switch every side.
    anim->current = "run";
    engine.update(0.25);
    for (Dir d : kAllDirs) EXPECT_EQ(frameOf(d), 1) << dirName(d);  // restarted at its first frame everywhere

    // 0.75 s more at 250 ms a frame moves each side past frame 1.
    for (int i = 0; i < 3; ++i) engine.update(0.25);
    const int shown = frameOf(Dir::RIGHT);
    EXPECT_GT(shown, 1);
    ds->play("run");  // the same name again changes nothing
    EXPECT_EQ(frameOf(Dir::RIGHT), shown);

    dir->value = Dir::UP;
    support::RecordingFrameBuffer fb(64, 64, support::greyPalette(8));
    engine.render(fb);
    EXPECT_EQ(fb.at(16, 26), static_cast<int>(Dir::UP) + 1);
    // UP shows the same frame as RIGHT, so a turn shows the animation where it had got to instead
    // of restarting it.
    EXPECT_EQ(frameOf(Dir::UP), shown);  // it kept playing while hidden
}

TEST(AnimationSystemTest, MissingAnimationIsAskedForEveryUpdateByASpriteButOnceByADirSprite) {
    TraceCapture traces;
    Engine engine;
    engine.addSystem(std::make_shared<systems::AnimationSystem>());
    auto sprite = std::make_shared<components::Sprite>(solidSprite(4, 4, 1));
    engine.add({Entity::of({sprite, std::make_shared<components::Animation>("fly")})});
    for (int i = 0; i < 3; ++i) engine.update(0.25);
    EXPECT_EQ(traces.count("No animation named <fly>"), 3);

    auto ds = std::make_shared<components::DirSprite>(fourSides(4, 4));
    // Added to the same engine, so the Sprite entity keeps tracing on each of these updates too.
    engine.add({Entity::of({ds, std::make_shared<components::Animation>("fly")})});
    traces.lines.clear();
    for (int i = 0; i < 3; ++i) engine.update(0.25);
    EXPECT_EQ(traces.count("No animation named <fly>"), 3 + 4);  // the sprite's three, the four sides once
    // The name is kept even though no side has that animation, which is why the sides are not
    // asked again.
    EXPECT_EQ(ds->animation, "fly");
}

TEST(DrawTextSystemTest, DrawsAtTheFlooredPositionThroughItsColorMap) {
    auto tileset = std::make_shared<vek::tiles::Tileset>(8, 2, 1);
    std::vector<std::uint8_t> glyph(64, 0);
    glyph[0] = 8;  // one pixel at the glyph's top-left corner
    tileset->createTile(glyph);
    // Two identical glyphs, "A" and "B", so each character draws one pixel at its cell's top-left.
    tileset->createTile(glyph);
    auto font = std::make_shared<vek::text::Font>("f", tileset, u"AB");
    Engine engine;
    engine.addSystem(std::make_shared<systems::DrawTextSystem>(font));
    engine.add({Entity::of(
        {std::make_shared<components::Spatial>(10.5, 20.9), std::make_shared<components::Text>(u"AB\nA")})});
    engine.add({Entity::of({std::make_shared<components::Spatial>(40, 5), std::make_shared<components::Text>(u"A"),
                            std::make_shared<components::ColorMap>(std::make_shared<vek::ColorMap>(
                                std::initializer_list<std::pair<int, int>>{{8, 5}}))})});
    support::RecordingFrameBuffer fb(64, 64, support::greyPalette(10));
    engine.render(fb);
    EXPECT_EQ(fb.at(10, 20), 8);  // the font's own colour
    EXPECT_EQ(fb.at(18, 20), 8);
    EXPECT_EQ(fb.at(10, 28), 8);  // the next line starts below x again
    EXPECT_EQ(fb.at(40, 5), 5);
    // Three pixels from the first text and one from the second: nothing else is drawn.
    EXPECT_EQ(fb.countNonZero(), 4);
}

}  // namespace
