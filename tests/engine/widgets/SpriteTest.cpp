/*
 * Checks sprites and progress bars by the four vertices each one draws. Content scale 2 halves
 * pixel sizes into points, while texture coordinates remain pixels divided by the 64 x 64 texture.
 * Sprites come from a loaded sheet, a frame built in code or an image file, and are drawn through
 * a renderer that reports the texture size. The expected corners are worked out by hand for
 * trimming, turning, transforms and partly filled bars.
 */
#include "engine/scene/Sprite.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/scene/ProgressBar.h"
#include "engine/scene/SpriteFrame.h"
#include "formats/LogLines.h"
#include "widgets/WidgetTest.h"

namespace {

using engine::ProgressBar;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Vec2;

class SpriteTest : public engine_test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Has to follow the base set-up, which makes the fixture files available as resources.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet_format2.plist");
    }

    // A 40 x 20 px frame at (0, 0) of the 64 x 64 px texture: 20 x 10 points.
    static Sprite* plainSprite() {
        return Sprite::createWithSpriteFrame(
            SpriteFrame::create("plain.png", Rect(0, 0, 40, 20), false, Vec2(), Size(40, 20)));
    }

    static void expectNear(Vec2 actual, Vec2 expected) {
        // The message carries the other coordinate, so a failure shows the whole point.
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << "y " << actual.y;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << "x " << actual.x;
    }
};

TEST_F(SpriteTest, AMissingFrameGivesAnEmptySpriteAndALogLine) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("no_such_frame.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size());
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    EXPECT_TRUE(engine_test::hasLogLine(trace, "no_such_frame.png"));
    scene->addChild(sprite);
    engine_test::SizedTextureRenderer renderer;
    // An empty sprite may stay in the scene; it simply adds no draw call.
    EXPECT_TRUE(drawScene(renderer).empty());
}

TEST_F(SpriteTest, AWholeImageIsAFrameOfItsOwnSize) {
    // A real file is needed because the sprite takes its size from the image: 30 x 14 px become 15
    // x 7 points.
    const std::string image = ::testing::TempDir() + "sprite_test_image.png";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 30, 14, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(IMG_SavePNG(surface, image.c_str()), 0);
    SDL_FreeSurface(surface);

    Sprite* sprite = Sprite::create(image);
    EXPECT_EQ(sprite->getContentSize(), Size(15, 7));
    ASSERT_NE(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getSpriteFrame()->getTextureFile(), image);
    // The sprite already has its size and is never drawn, so the file can go.
    std::remove(image.c_str());

    Sprite* missing = Sprite::create("no_such_image.png");
    EXPECT_EQ(missing->getContentSize(), Size());
    EXPECT_TRUE(engine_test::hasLogLine(trace, "no_such_image.png"));
}

TEST_F(SpriteTest, ATrimmedTurnedFrameDrawsWhereItsOriginalWouldBe) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed_turned.png");
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));   // its 40 x 20 px original
    // With the anchor in the corner, the position is the bottom-left of the untrimmed box, and the
    // trimmed part's offset adds straight onto it.
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(Vec2(100, 200));
    scene->addChild(sprite);

    engine_test::SizedTextureRenderer renderer;
    const auto calls = drawScene(renderer);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(renderer.loaded, std::vector<std::string>{STROKELANDER_TEST_DATA "/formats/sheet_format2.png"});
    // 30 x 10 px centred in 40 x 20 px, moved by (3, -2) px: points (4, 1.5) to (19, 6.5).
    const auto& v = calls[0].vertices;   // bottom-left, bottom-right, top-left, top-right
    // In pixels the left edge is (40 - 30) / 2 + 3 = 8 and the bottom (20 - 10) / 2 - 2 = 3, which
    // gives 4 and 1.5 points.
    expectNear(v[0].position, Vec2(104, 201.5f));
    expectNear(v[3].position, Vec2(119, 206.5f));
    // Turned a quarter clockwise at (44, 2): the image's left edge runs along the region's top.
    expectNear(v[0].texCoord, Vec2(44 / 64.0f, 2 / 64.0f));
    // Going right along the image's 30 px moves down the texture, from 2 to 32, because the region
    // is stored 10 wide and 30 high.
    expectNear(v[1].texCoord, Vec2(44 / 64.0f, 32 / 64.0f));
    expectNear(v[2].texCoord, Vec2(54 / 64.0f, 2 / 64.0f));
    expectNear(v[3].texCoord, Vec2(54 / 64.0f, 32 / 64.0f));
}

TEST_F(SpriteTest, TransformTintAndCascadedOpacityReachTheVertices) {
    engine::Node* parent = engine::Node::create();
    parent->setOpacity(128);
    parent->setPosition(Vec2(50, 50));
    Sprite* sprite = plainSprite();
    sprite->setColor(engine::Color3B{100, 200, 50});
    sprite->setRotation(90);   // clockwise about its centre
    sprite->setScale(2);
    parent->addChild(sprite);
    scene->addChild(parent);

    engine_test::SizedTextureRenderer renderer;
    const auto calls = drawScene(renderer);
    ASSERT_EQ(calls.size(), 1u);
    const auto& v = calls[0].vertices;
    // The tint is the sprite's own, while the alpha comes from the parent's opacity.
    EXPECT_EQ(v[0].color, (engine::Color4B{100, 200, 50, 128}));
    // The 40 x 20 point (scaled) box turned upright around (50, 50): its bottom-left corner goes to
    // the top-left.
    expectNear(v[0].position, Vec2(40, 70));
    // A quarter turn clockwise takes (x, y) to (y, -x). The top-right corner (20, 10) becomes (10,
    // -20), and so (60, 30) around the centre.
    expectNear(v[3].position, Vec2(60, 30));
    // Texture coordinates stay with their corners when the sprite turns. v runs downwards, so the
    // bottom of the 20 px high frame is 20 / 64.
    expectNear(v[0].texCoord, Vec2(0, 20 / 64.0f));
    expectNear(v[3].texCoord, Vec2(40 / 64.0f, 0));
}

TEST_F(SpriteTest, AFrameBeyondItsTextureIsNotDrawnAndReportedOnce) {
    // Drops what the set-up may have logged, since the lines are counted below.
    trace.clear();
    scene->addChild(plainSprite());
    engine_test::SizedTextureRenderer renderer;
    renderer.textureSize = Size(32, 32);   // smaller than the 40 px wide frame
    EXPECT_TRUE(drawScene(renderer).empty());
    // A second drawing must neither show the sprite nor add another log line, or a bad frame would
    // fill the log at every frame.
    EXPECT_TRUE(drawScene(renderer).empty());
    EXPECT_EQ(engine_test::logLineCount(trace), 1u);
    EXPECT_TRUE(engine_test::hasLogLine(trace, "outside its texture"));
}

TEST_F(SpriteTest, ProgressPercentageIsClamped) {
    ProgressBar* bar = ProgressBar::create(plainSprite());
    // NaN compares false with both limits, so an ordinary clamp would let it through; it has to
    // end up as 0.
    const std::pair<float, float> cases[] = {{50, 50}, {-5, 0}, {150, 100}, {100, 100}, {NAN, 0}, {0, 0}};
    for (const auto& [given, kept] : cases) {
        bar->setPercentage(given);
        EXPECT_EQ(bar->getPercentage(), kept) << given;
    }
    EXPECT_EQ(bar->getContentSize(), Size(20, 10));
    EXPECT_EQ(ProgressBar::create(nullptr)->getContentSize(), Size());
}

TEST_F(SpriteTest, ProgressBarShowsThePartGrownFromTheMidpoint) {
    struct Case {
        // The midpoint is the place the bar grows from, as a fraction of its size. The rate tells
        // how far each axis follows the percentage: 0 keeps that axis at full length.
        Vec2 midpoint, rate;
        float percentage;
        Rect shown;   // points, the bar at the origin with anchor (0, 0)
    };
    // Growing both ways from the middle at 50 percent shows 20 * 0.5 = 10 by 10 * 0.5 = 5,
    // starting at (5, 2.5). At 25 percent from the right edge, 5 of the 20 points show, starting
    // at x 15.
    const Case cases[] = {
        {{0, 0.5f}, {1, 0}, 50, Rect(0, 0, 10, 10)}, {{0, 0.5f}, {1, 0}, 100, Rect(0, 0, 20, 10)},
        {{1, 0.5f}, {1, 0}, 25, Rect(15, 0, 5, 10)}, {{0.5f, 0.5f}, {1, 1}, 50, Rect(5, 2.5f, 10, 5)},
        {{0.5f, 0}, {0, 1}, 30, Rect(0, 0, 20, 3)},
    };
    for (const Case& c : cases) {
        // Takes the previous case's bar away, so that exactly one call is drawn.
        scene->removeAllChildren();
        Sprite* sprite = plainSprite();
        sprite->setOpacity(51);
        ProgressBar* bar = ProgressBar::create(sprite);
        bar->setAnchorPoint(Vec2(0, 0));
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        scene->addChild(bar);
        engine_test::SizedTextureRenderer renderer;
        const auto calls = drawScene(renderer);
        ASSERT_EQ(calls.size(), 1u);
        const auto& v = calls[0].vertices;
        expectNear(v[0].position, c.shown.origin);
        expectNear(v[3].position, Vec2(c.shown.getMaxX(), c.shown.getMaxY()));
        // Texture coordinates cut the same part out of the 40 x 20 px frame (v runs downwards).
        expectNear(v[0].texCoord, Vec2(c.shown.getMinX() * 2 / 64, (20 - c.shown.getMinY() * 2) / 64));
        // Doubling turns points into pixels. For 25 percent from the right, u runs from 30 / 64 to
        // 40 / 64 and v from 20 / 64 at the bottom to 0 at the top.
        expectNear(v[3].texCoord, Vec2(c.shown.getMaxX() * 2 / 64, (20 - c.shown.getMaxY() * 2) / 64));
        EXPECT_EQ(v[0].color.a, 51);   // the sprite's own opacity
    }
    scene->removeAllChildren();
    // Given no percentage, the bar starts at 0.
    ProgressBar* empty = ProgressBar::create(plainSprite());
    scene->addChild(empty);
    engine_test::SizedTextureRenderer renderer;
    EXPECT_TRUE(drawScene(renderer).empty());   // 0 percent shows nothing
}

}  // namespace
