/*
 * Checks the arithmetic that fits screens made for a 320 x 480 or 480 x 320 base to other window
 * sizes. The compute functions take a window size and are fed tables of cases; the remaining
 * functions read the director's view, which useFrame sets up first.
 */
#include <gtest/gtest.h>

#include "Utils/GameViewHelper.h"
#include "engine/core/Director.h"
#include "engine/core/RenderView.h"

namespace {

struct RateCase {
    engine::Size window;
    engine::Vec2 rate;
};

// Each axis is divided on its own, so the two rates may differ. A 480 x 480 window is measured
// against 480 x 320, giving 1 and 1.5.
TEST(GameViewHelperTest, ScaleRateIsTheWindowOverTheBaseOfItsOrientation) {
    const RateCase cases[] = {
        {{320, 569}, {1.0f, 569.0f / 480.0f}},   // a 720 x 1280 phone
        {{320, 480}, {1.0f, 1.0f}},
        {{320, 427}, {1.0f, 427.0f / 480.0f}},   // shorter than the base
        {{480, 320}, {1.0f, 1.0f}},
        {{480, 270}, {1.0f, 270.0f / 320.0f}},
        {{480, 480}, {1.0f, 1.5f}},              // square counts as landscape
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width << " x " << c.window.height);
        const engine::Vec2 rate = GameViewHelper::computeBGScaleRate(c.window);
        EXPECT_FLOAT_EQ(rate.x, c.rate.x);
        EXPECT_FLOAT_EQ(rate.y, c.rate.y);
    }
}

// For 320 x 427 the frame becomes 320 * 16 / 9 = 568.89 high, shown at 427 / 568.89 = 0.75, and
// its width grows to 426.3 so that the scaled frame still spans 320.
TEST(GameViewHelperTest, OnlyWindowsShorterThanTheScreensAreMadeForGetA16To9FrameShownScaledDown) {
    struct FrameCase {
        engine::Size window;
        engine::Size frame;
        float scale;
    };
    const FrameCase cases[] = {
        {{320, 480}, {320, 480}, 1.0f},                           // the upright base: its own frame
        {{320, 800}, {320, 800}, 1.0f},
        {{320, 427}, {320 * 568.89f / 427, 568.89f}, 427.0f / 568.89f},   // 3:4 tablet upright: 320 x 16/9 high
        {{480, 270}, {480, 270}, 1.0f},                           // a 16:9 phone sideways
        {{480, 221.5f}, {480 * 270 / 221.5f, 270}, 221.5f / 270}, // a 19.5:9 phone sideways
        {{480, 480}, {480, 480}, 1.0f},                           // square
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width << " x " << c.window.height);
        const GameViewHelper::ScreenFrame frame = GameViewHelper::computeScreenFrame(c.window);
        // The expected sizes are built from 568.89, a rounded figure, hence the looser tolerance.
        EXPECT_NEAR(frame.size.width, c.frame.width, 0.05f);
        EXPECT_NEAR(frame.size.height, c.frame.height, 0.05f);
        EXPECT_NEAR(frame.scale, c.scale, 1e-3f);
        // Shown scaled, the frame fills the window exactly.
        EXPECT_NEAR(frame.size.width * frame.scale, c.window.width, 1e-3f);
        EXPECT_NEAR(frame.size.height * frame.scale, c.window.height, 1e-3f);
        // The background rate belongs to the enlarged frame, not the window: about 1.33 and 1.19
        // for the tablet, which the scale of 0.75 brings back to 1 and 0.89 on the screen.
        const engine::Vec2 rate = GameViewHelper::computeBGScaleRate(frame.size);
        EXPECT_EQ(frame.bgRate, rate);
    }
}

// With FixedWidth the design width holds and the height follows the pixels: 1280 x 720 at width
// 480 gives 270, whatever design height is passed.
void useFrame(engine::Size pixels, float designWidth, float designHeight) {
    engine::Director::reset();
    engine::RenderView* view = engine::RenderView::create("test", pixels);
    view->setDesignResolutionSize(designWidth, designHeight, engine::ResolutionPolicy::FixedWidth);
    engine::Director::getInstance()->setOpenGLView(view);
}

TEST(GameViewHelperTest, OrientationFollowsTheVisibleArea) {
    useFrame({720, 1280}, 320, 480);
    EXPECT_TRUE(GameViewHelper::isOrientationPortrait());
    useFrame({1280, 720}, 480, 320);
    EXPECT_FALSE(GameViewHelper::isOrientationPortrait());
    useFrame({640, 640}, 480, 320);   // 480 x 480: square is not portrait
    EXPECT_FALSE(GameViewHelper::isOrientationPortrait());
    engine::Director::reset();
}

// The second frame would give 640 / 480 on the y axis instead of 569 / 480. The kept value
// outlives the director, and another test may have computed it earlier, so no particular number is
// expected here.
TEST(GameViewHelperTest, RateIsKeptOnceComputed) {
    useFrame({720, 1280}, 320, 480);
    const engine::Vec2 first = GameViewHelper::getBGScaleRate();
    EXPECT_FALSE(first.isZero());
    useFrame({640, 1280}, 320, 480);
    EXPECT_EQ(GameViewHelper::getBGScaleRate(), first);
    engine::Director::reset();
}

TEST(GameViewHelperTest, AdBandIsFiftyPoints) { EXPECT_FLOAT_EQ(GameViewHelper::getAdHeight(), 50.0f); }

}  // namespace
