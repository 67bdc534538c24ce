/*
 * Checks how Sprite::drawSprite and its callers put frame indices into a frame buffer. An area
 * larger than the frame repeats it, flips mirror within each repeat, positions off screen wrap
 * unless wrapping is turned off, and index 0 is skipped both as stored and after a colour map. A
 * pixel-by-pixel reference is compared with drawSprite over many positions, sizes, flips and maps,
 * matching both the stored bytes and the recorded calls. Further tests cover pivots,
 * SpriteObject's floored position and frame choice, and the render, update, add and remove rules
 * of the Object tree.
 */
#include "vek/display/Sprite.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "support/CallFrameBuffer.hpp"
#include "vek/ColorMap.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/display/SpriteObject.hpp"

using vek::ColorMap;
using vek::display::FrameBuffer;
using vek::display::Object;
using vek::display::Sprite;

namespace {

// Keeps only the stored indices; every pixel starts as kUntouched so a skipped pixel and a written 0 differ.
class IndexBuffer : public FrameBuffer {
public:
    // 9 marks pixels that were never written; row() prints it as '.', so indices shown as digits
    // must stay within 0 to 8.
    static constexpr int kUntouched = 9;
    IndexBuffer(int w, int h) : FrameBuffer(w, h, nullptr) { clear(kUntouched); }
    // Counts each pixel write instead of storing a colour; the tests read writes as the number of
    // pixels drawn.
    void setPixel(int, int, const vek::Color32*) override { ++writes; }
    int writes = 0;

    // One row as text: '.' for untouched pixels, else the index digit.
    std::string row(int y, int x0, int count) const {
        std::string s;
        for (int x = x0; x < x0 + count; ++x) {
            const int v = getIndex(x, y);
            s += v == kUntouched ? '.' : static_cast<char>('0' + v);
        }
        return s;
    }
};

// A 4 x 4 frame whose pixel (c, r) holds 1 + c + r, so rows read 1234, 2345, ... and the top-left is never 0.
std::shared_ptr<Sprite> gradient4x4() {
    std::vector<std::uint8_t> px(16);
    // Row-major, index c + r * 4, so px[5] is pixel (1, 1) and holds 3.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) px[c + r * 4] = static_cast<std::uint8_t>(1 + c + r);
    auto sprite = std::make_shared<Sprite>("g", 4, 4);
    sprite->addFrame(px, 100);
    return sprite;
}

struct TileCase {
    const char* what;
    int width, height;
    bool flipX, flipY;
    std::vector<std::string> rows;  // the first `height` rows, 8 columns each
};

class DrawsArea : public testing::TestWithParam<TileCase> {};

TEST_P(DrawsArea, RepeatingAndMirroringTheFrame) {
    const auto& c = GetParam();
    IndexBuffer fb(16, 16);
    // Drawn at the origin with frame 0, so every area stays inside the 16 x 16 buffer whatever the
    // wrap setting.
    Sprite::drawSprite(fb, *gradient4x4(), 0, 0, c.width, c.height, 0, c.flipX, c.flipY);
    for (int r = 0; r < static_cast<int>(c.rows.size()); ++r) EXPECT_EQ(fb.row(r, 0, 8), c.rows[r]) << "row " << r;
}

// flip_y_and_taller traced: area rows r = 0 to 5 read frame row 3 - r mod 4, that is 3, 2, 1, 0,
// 3, 2, whose first two pixels give 45, 34, 23, 12, 45, 34.
INSTANTIATE_TEST_SUITE_P(
    Sprite, DrawsArea,
    testing::Values(TileCase{"own_size", 4, 4, false, false, {"1234....", "2345....", "3456....", "4567...."}},
                    TileCase{"wider_repeats_columns", 8, 1, false, false, {"12341234", "........"}},
                    TileCase{"flip_x_mirrors_within_the_sprite", 8, 1, true, false, {"43214321"}},
                    TileCase{"flip_y_and_taller_repeats_rows",
                             2,
                             6,
                             false,
                             true,
                             {"45......", "34......", "23......", "12......", "45......", "34......"}},
                    TileCase{"smaller_shows_top_left", 2, 2, false, false, {"12......", "23......", "........"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Sprite, WrapsAroundTheScreenOnlyWhenAsked) {
    IndexBuffer wrapped(256, 240);
    // Wrap is on by default: x = -2 puts frame columns 0 and 1 at screen x 254 and 255 and columns
    // 2 and 3 at 0 and 1.
    Sprite::drawSprite(wrapped, *gradient4x4(), -2, 0);
    EXPECT_EQ(wrapped.row(0, 254, 2), "12");
    EXPECT_EQ(wrapped.row(0, 0, 3), "34.");
    Sprite::drawSprite(wrapped, *gradient4x4(), 100, 238);
    EXPECT_EQ(wrapped.row(0, 100, 4), "3456");  // rows 2 and 3 of the frame land on screen rows 0 and 1

    IndexBuffer clipped(256, 240);
    // The last flag turns wrap off, so the two columns left of the screen are dropped instead of
    // moved.
    Sprite::drawSprite(clipped, *gradient4x4(), -2, 0, std::nullopt, std::nullopt, 0, false, false, false);
    EXPECT_EQ(clipped.row(0, 254, 2), "..");
    EXPECT_EQ(clipped.row(0, 0, 3), "34.");
    Sprite::drawSprite(clipped, *gradient4x4(), 254, 238, std::nullopt, std::nullopt, 0, false, false, false);
    // The first clipped draw writes 2 columns by 4 rows; at (254, 238) only 2 columns by 2 rows
    // fit, for 12 writes in all.
    EXPECT_EQ(clipped.writes, 2 * 4 + 2 * 2);
}

TEST(Sprite, SkipsStoredZerosAndMappedZeros) {
    auto sprite = std::make_shared<Sprite>("m", 4, 1);
    sprite->addFrame({0, 1, 2, 3}, 100);
    IndexBuffer fb(8, 1);
    // The stored 0 is skipped before the map, so the entry 0 to 7 never applies; 1 maps to 0 and
    // is skipped after; 2 becomes 5; 3 has no entry and stays 3, giving ..53 and two writes.
    const ColorMap map{{1, 0}, {2, 5}, {0, 7}};
    Sprite::drawSprite(fb, *sprite, 0, 0, std::nullopt, std::nullopt, 0, false, false, true, &map);
    EXPECT_EQ(fb.row(0, 0, 4), "..53");
    EXPECT_EQ(fb.writes, 2);
}

// The drawing rules pixel by pixel: tiled and mirrored frame, screen wrap or clipping, zeros skipped
// before and after the colour map.
void perPixelSprite(FrameBuffer& fb, const Sprite& s, int x, int y, int w, int h, bool flipX, bool flipY, bool wrap,
                    const ColorMap* map) {
    // A remainder that is never negative, so mod(-3, 5) is 2; it picks the frame pixel of a
    // repeated area and wraps screen positions.
    const auto mod = [](std::int64_t v, std::int64_t n) { return (v % n + n) % n; };
    const auto& data = s.frames[0].data;
    // Offsets are 64-bit so that x + c and y + r cannot overflow for any int position and size.
    for (std::int64_t r = 0; r < h; ++r) {
        if (!wrap && (y + r < 0 || y + r >= fb.height() || r >= fb.height())) continue;
        for (std::int64_t c = 0; c < w; ++c) {
            if (!wrap && (x + c < 0 || x + c >= fb.width())) continue;
            // The mirror is taken inside one repeat: with width 5, c = 6 gives mod 1 and, flipped,
            // column 3.
            const std::int64_t sx = flipX ? s.width - 1 - mod(c, s.width) : mod(c, s.width);
            const std::int64_t sy = flipY ? s.height - 1 - mod(r, s.height) : mod(r, s.height);
            int p = data[static_cast<std::size_t>(sx + sy * s.width)];
            // Zero is tested before and after the map, so a map entry from 0 is never used and an
            // entry to 0 hides that pixel.
            if (p == 0) continue;
            if (map) p = map->get(p);
            if (p == 0) continue;
            fb.setIndex(static_cast<int>(wrap ? mod(x + c, fb.width()) : x + c),
                        static_cast<int>(wrap ? mod(y + r, fb.height()) : y + r), p);
        }
    }
}

TEST(Sprite, DrawsByRowsTheSameBytesAndCallsAsPixelByPixel) {
    auto sprite = std::make_shared<Sprite>("s", 5, 3);
    // A 5 x 3 frame with scattered zeros; the map sends 2 to 0, 0 to 7 and 5 to 11 to exercise
    // both skip points and a plain remap.
    sprite->addFrame({1, 0, 2, 3, 4, 0, 5, 6, 0, 7, 8, 9, 0, 1, 2}, 100);
    const ColorMap map{{2, 0}, {0, 7}, {5, 11}};
    struct Case {
        int x, y, w, h;
    };
    // Cases include negative positions, areas wider and taller than the 19 x 10 buffer, and an
    // area starting near the bottom-right corner, so wrap and clipping both split it.
    const Case cases[] = {{0, 0, 5, 3}, {-3, 2, 5, 3}, {14, 6, 5, 3}, {2, 1, 13, 7}, {-7, -2, 23, 11}, {18, 9, 4, 2}};
    for (const Case& c : cases)
        for (bool flipX : {false, true})
            for (bool flipY : {false, true})
                for (bool wrap : {false, true})
                    for (const ColorMap* m : {static_cast<const ColorMap*>(nullptr), &map}) {
                        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h << " flips "
                                                        << flipX << flipY << " wrap " << wrap << " map " << !!m);
                        support::CallFrameBuffer want(19, 10), got(19, 10);
                        want.scrollX = got.scrollX = 1;
                        perPixelSprite(want, *sprite, c.x, c.y, c.w, c.h, flipX, flipY, wrap, m);
                        Sprite::drawSprite(got, *sprite, c.x, c.y, c.w, c.h, 0, flipX, flipY, wrap, m);
                        ASSERT_EQ(std::vector<std::uint8_t>(want.indecies().begin(), want.indecies().end()),
                                  std::vector<std::uint8_t>(got.indecies().begin(), got.indecies().end()));
                        // The recorded calls must be equal too, not only the final bytes.
                        ASSERT_EQ(want.calls, got.calls);
                    }
}

TEST(Sprite, DrawsNothingForAMissingFrameOrAnEmptySize) {
    IndexBuffer fb(8, 8);
    // The sprite has one frame, so indices 1 and -1 are both missing and draw nothing.
    Sprite::drawSprite(fb, *gradient4x4(), 0, 0, std::nullopt, std::nullopt, 1);
    Sprite::drawSprite(fb, *gradient4x4(), 0, 0, std::nullopt, std::nullopt, -1);
    auto flat = std::make_shared<Sprite>("flat", 0, 3);
    flat->addFrame({}, 100);
    // A 0-wide frame asked to fill a 5 x 5 area, then a 0 x 0 buffer; none of the four draws may
    // write.
    Sprite::drawSprite(fb, *flat, 0, 0, 5, 5);
    IndexBuffer none(0, 0);
    Sprite::drawSprite(none, *gradient4x4());
    EXPECT_EQ(fb.writes + none.writes, 0);
}

TEST(Sprite, PivotUsesTheSpritesOwnSize) {
    auto sprite = std::make_shared<Sprite>("p", 16, 8);
    sprite->addFrame(std::vector<std::uint8_t>(16 * 8, 3), 100);
    IndexBuffer fb(256, 240);
    // The default pivot is the centre: the 16 x 8 sprite spans x 92 to 107 and y 46 to 53, that is
    // 100 - 8 and 50 - 4, and the three probes test the left, top and right edges.
    Sprite::drawSpritePivot(fb, *sprite, 100, 50);
    EXPECT_EQ(fb.row(46, 91, 3), ".33");
    EXPECT_EQ(fb.row(45, 92, 1), ".");
    EXPECT_EQ(fb.row(53, 107, 2), "3.");

    IndexBuffer fb2(256, 240);
    // Pivot (0, 1) is the bottom-left corner measured on the sprite's 8-pixel height, not the
    // 2-pixel area, so the top lands at 50 - 8 = 42 and x starts at 100.
    Sprite::drawSpritePivot(fb2, *sprite, 100, 50, 0, 1, 2, 2);  // bottom-left pivot, a 2 x 2 area
    EXPECT_EQ(fb2.row(42, 99, 4), ".33.");
    EXPECT_EQ(fb2.writes, 4);
}

TEST(SpriteObject, DrawsItsCurrentFrameFlooredWithItsFlipsAndMap) {
    auto sprite = gradient4x4();
    std::vector<std::uint8_t> second(16, 2);
    second[0] = 0;
    sprite->addFrame(second, 100);
    // Position (2.7, -0.5) floors to (2, -1); the map turns 2 into 6.
    auto o = sprite->createObject(2.7, -0.5, std::make_shared<ColorMap>(ColorMap{{2, 6}}));
    o->flipX = true;
    IndexBuffer fb(8, 8);
    o->render(fb);  // at (2, -1): without wrap the frame's top row is cut
    // Frame row 1 (2345) lands on screen row 0, reversed by flipX and mapped to 5436 at x 2 to 5;
    // the frame covers rows -1 to 2, so row 7 stays untouched.
    EXPECT_EQ(fb.row(0, 0, 8), "..5436..");
    EXPECT_EQ(fb.row(7, 0, 8), "........");

    IndexBuffer fb2(8, 8);
    o->currentFrameIndex = 1;
    // Width 4.9 acts as a 4-column area, as row 4 shows, and y 3.9 floors to row 3, the frame's
    // top row.
    o->width = 4.9;
    vek::display::SpriteObject::drawSpriteObject(fb2, *o, 0.0, 3.9);  // a 0 argument is a position, not "missing"
    EXPECT_EQ(fb2.row(3, 0, 6), "666...");  // flipX puts the frame's transparent column 0 at x 3
    EXPECT_EQ(fb2.row(4, 0, 6), "6666..");
}

TEST(Object, RendersAndUpdatesTheTreeWithPositionsAddingUp) {
    struct Counting : Object {
        int updates = 0;
        // Forwards to Object::update after counting, so the children are still updated.
        void update(double dt) override {
            ++updates;
            Object::update(dt);
        }
    };
    auto root = std::make_shared<Object>();
    auto mid = std::make_shared<Counting>();
    auto leaf = std::make_shared<Counting>();
    root->x = 10;
    root->y = 20;
    mid->x = 1;
    mid->y = 2;
    leaf->x = 0.5;
    std::vector<std::pair<double, double>> drawn;
    auto record = [&](vek::display::FrameBuffer&, double x, double y) { drawn.emplace_back(x, y); };
    root->selfRender = record;
    mid->selfRender = record;
    leaf->selfRender = record;
    root->add(mid);
    mid->add(leaf);

    auto other = std::make_shared<Object>();
    other->add(leaf);  // not taken from mid: now in both lists
    root->add(other);
    EXPECT_EQ(leaf->parent, other.get());

    IndexBuffer fb(1, 1);
    root->render(fb);
    // A node is drawn, then its children in order, each at the sum of its ancestors' positions:
    // mid at (11, 22), leaf at (11.5, 22) under mid and at (10.5, 20) under other, which has no
    // selfRender and records nothing.
    EXPECT_EQ(drawn, (std::vector<std::pair<double, double>>{{10, 20}, {11, 22}, {11.5, 22}, {10.5, 20}}));
    root->update(0.1);
    EXPECT_EQ(mid->updates, 1);
    // leaf sits in two child lists, so one update of the root reaches it twice.
    EXPECT_EQ(leaf->updates, 2);

    // remove empties mid's list and clears leaf's parent even though other still lists it.
    mid->remove(leaf);
    EXPECT_TRUE(mid->children.empty());
    EXPECT_EQ(leaf->parent, nullptr);
    EXPECT_EQ(other->children.size(), 1u);

    auto shortLived = std::make_shared<Object>();
    shortLived->add(leaf);
    shortLived.reset();  // a child that outlives its parent is left without one, not with a dangling one
    EXPECT_EQ(leaf->parent, nullptr);
}

TEST(Object, ChildrenAddedWhileDrawingAreDrawnInTheSamePass) {
    auto root = std::make_shared<Object>();
    int draws = 0;
    auto late = std::make_shared<Object>();
    late->selfRender = [&](FrameBuffer&, double, double) { ++draws; };
    root->selfRender = [&](FrameBuffer&, double, double) {
        root->selfRender = nullptr;  // replacing the running function must be safe
        root->add(late);
    };
    IndexBuffer fb(1, 1);
    // The first pass draws late although it was added during root's own drawing, and the second
    // draws it again with root's selfRender now empty, hence two draws.
    root->render(fb);
    root->render(fb);
    EXPECT_EQ(draws, 2);
}

}  // namespace
