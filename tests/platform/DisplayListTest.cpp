/*
 * Checks the display list on a stage, MovieClip, Sprite and Bitmap chain: width and height set
 * through scale, global and local points converted through every parent's place and scale, parent
 * and stage links kept as children move, and bad children refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "plat/Bitmap.hpp"
#include "plat/MovieClip.hpp"
#include "plat/Sprite.hpp"
#include "plat/Stage.hpp"

namespace {

using namespace plat;

struct Scene {
    // The 768x720 stage is three times the 256x240 bitmap, which the conversion tests rely on.
    Stage stage{768, 720};
    std::shared_ptr<MovieClip> root = std::make_shared<MovieClip>();
    std::shared_ptr<Sprite> main = std::make_shared<Sprite>();
    std::shared_ptr<Bitmap> bitmap = std::make_shared<Bitmap>(std::make_shared<BitmapData>(256, 240, false, 0));
    Scene() {
        stage.addChild(root);
        root->addChild(main);
        main->addChild(bitmap);
    }
};

TEST(DisplayList, WidthAndHeightScaleABitmap) {
    Scene s;
    EXPECT_DOUBLE_EQ(s.bitmap->width(), 256);
    // 640 / 256 and 600 / 240 both give a scale of 2.5.
    s.bitmap->setWidth(640);
    s.bitmap->setHeight(600);
    EXPECT_DOUBLE_EQ(s.bitmap->scaleX, 2.5);
    EXPECT_DOUBLE_EQ(s.bitmap->scaleY, 2.5);
    EXPECT_DOUBLE_EQ(s.bitmap->height(), 600);
    // The container's size is its children's extent.
    s.bitmap->x = 80;
    // The bitmap at x 80 leaves the Sprite's width at 640, since width is the extent of the
    // children and not their right edge.
    EXPECT_DOUBLE_EQ(s.main->width(), 640);
    const auto b = s.main->localBounds();
    EXPECT_DOUBLE_EQ(b.x, 80);
    // No data, no size: setting a width changes nothing rather than dividing by zero.
    Bitmap empty;
    empty.setWidth(100);
    EXPECT_DOUBLE_EQ(empty.scaleX, 1);
    EXPECT_DOUBLE_EQ(empty.width(), 0);
}

TEST(DisplayList, GlobalToLocalUndoesEveryParentsPlaceAndScale) {
    Scene s;
    s.bitmap->setWidth(768);
    s.bitmap->setHeight(720);
    // At scale 3, stage point 767 maps to 767 / 3 ≈ 255.667.
    Point p = s.bitmap->globalToLocal({767, 719});
    EXPECT_NEAR(p.x, 255.667, 1e-3);
    EXPECT_NEAR(p.y, 239.667, 1e-3);
    p = s.bitmap->globalToLocal({-1, 0});
    EXPECT_NEAR(p.x, -1.0 / 3, 1e-9);

    s.bitmap->x = 116;
    s.main->x = 10;
    s.main->scaleY = 2;
    // Offsets add to 10 + 116 = 126, so x = (141 - 126) / 3 = 5. Scales multiply to 2 × 3 = 6 on
    // y, so y = 42 / 6 = 7.
    p = s.bitmap->globalToLocal({126 + 3 * 5, 2 * 3 * 7});
    EXPECT_DOUBLE_EQ(p.x, 5);
    EXPECT_DOUBLE_EQ(p.y, 7);
    const Point back = s.bitmap->localToGlobal(p);
    EXPECT_DOUBLE_EQ(back.x, 141);
    EXPECT_DOUBLE_EQ(back.y, 42);

    // With scaleX 0, the expected answer is 0, not an infinity or NaN.
    s.bitmap->scaleX = 0;  // a zero-sized stage fits to nothing; the answer stays finite
    EXPECT_DOUBLE_EQ(s.bitmap->globalToLocal({500, 0}).x, 0);
}

TEST(DisplayList, ChildrenKnowTheirParentAndStage) {
    Scene s;
    EXPECT_EQ(s.bitmap->stage(), &s.stage);
    EXPECT_EQ(s.stage.getChildAt(0), s.root);
    EXPECT_EQ(s.stage.getChildAt(1), nullptr);
    EXPECT_TRUE(s.stage.contains(s.bitmap.get()));

    auto other = std::make_shared<Sprite>();
    // The Sprite is not on the stage, so the moved bitmap has no stage.
    other->addChild(s.bitmap);  // moves it
    EXPECT_EQ(s.main->numChildren(), 0u);
    EXPECT_EQ(s.bitmap->parent(), other.get());
    EXPECT_EQ(s.bitmap->stage(), nullptr);

    EXPECT_TRUE(other->removeChild(s.bitmap.get()));
    // A second removal finds nothing and reports false.
    EXPECT_FALSE(other->removeChild(s.bitmap.get()));
    EXPECT_EQ(s.bitmap->parent(), nullptr);

    // A child outlives a parent that drops it.
    auto orphan = std::make_shared<Bitmap>();
    {
        // When temp is destroyed at the end of the block, the orphan is left with no parent.
        auto temp = std::make_shared<Sprite>();
        temp->addChild(orphan);
    }
    EXPECT_EQ(orphan->parent(), nullptr);
}

TEST(DisplayList, RejectsLoopsAndTheStageAsAChild) {
    Scene s;
    EXPECT_THROW(s.main->addChild(s.root), std::invalid_argument);
    EXPECT_THROW(s.main->addChild(s.main), std::invalid_argument);
    EXPECT_THROW(s.main->addChild(nullptr), std::invalid_argument);
    // A Stage is refused as a child, and the refusals leave main with its one bitmap.
    EXPECT_THROW(s.main->addChild(std::make_shared<Stage>(1, 1)), std::invalid_argument);
    EXPECT_EQ(s.main->numChildren(), 1u);
}

}  // namespace
