// Frames drawn headless by the real SDL backend, read back pixel by pixel: sprites placed,
// anchored, scaled and turned; tint and cascaded opacity; round-ended segments; the bar display;
// a colour layer's alpha; a label's glyphs; the fade through black.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {

using engine::Color4B;
using engine::Vec2;

constexpr Color4B kBackground{246, 241, 232, 255};
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// 40 x 20 pixels in four flat quarters, so that a sprite's orientation shows: red top-left, green
// top-right, blue bottom-left, white bottom-right.
std::string writeQuartersImage(const engine_test::TempDir& folder) {
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
    auto fill = [&](int x, int y, Color4B c) {
        const SDL_Rect quarter{x, y, 20, 10};
        SDL_FillRect(image, &quarter, SDL_MapRGBA(image->format, c.r, c.g, c.b, c.a));
    };
    fill(0, 0, kRed);
    fill(20, 0, kGreen);
    fill(0, 10, kBlue);
    fill(20, 10, kWhite);
    const std::string path = folder.file("quarters.png");
    IMG_SavePNG(image, path.c_str());
    SDL_FreeSurface(image);
    return path;
}

class PixelTest : public engine_test::EngineTest {
protected:
    // The fixture's view: a 640 x 960 frame showing 320 x 480 points, two pixels a point.
    void SetUp() override {
        EngineTest::SetUp();
        renderer = engine::SdlRenderer::createOffscreen(640, 960);
        ASSERT_TRUE(renderer);
        renderer->setWorldToPixels(2, 2, 480);
        renderer->setClearColor(kBackground);
        quarters = writeQuartersImage(folder);
        scene = runEmptyScene();
        frames(1);
    }

    // Draws what the director shows now.
    void draw() {
        renderer->clear();
        director()->getRunningScene()->visit(*renderer, engine::DrawContext{});
    }

    // The colour at a world point.
    Color4B at(float x, float y) const {
        return renderer->readPixel(static_cast<int>(x * 2), static_cast<int>((480 - y) * 2));
    }

    engine::Sprite* addQuarters(Vec2 position) {
        engine::Sprite* sprite = engine::Sprite::create(quarters);
        sprite->setPosition(position);
        scene->addChild(sprite);
        return sprite;
    }

    engine_test::TempDir folder;
    std::string quarters;
    std::unique_ptr<engine::SdlRenderer> renderer;
    engine::Scene* scene = nullptr;
};

testing::AssertionResult looksLike(Color4B actual, Color4B expected, int tolerance = 4) {
    auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return testing::AssertionFailure()
               << "(" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
               << ") where (" << int(expected.r) << "," << int(expected.g) << ","
               << int(expected.b) << ") was expected";
    }
    return testing::AssertionSuccess();
}

Color4B mix(Color4B under, Color4B over, float alpha) {
    auto channel = [&](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(a + (b - a) * alpha));
    };
    return {channel(under.r, over.r), channel(under.g, over.g), channel(under.b, over.b), 255};
}

TEST_F(PixelTest, ASpriteStandsOnItsAnchorScaledAndTurned) {
    engine::Sprite* sprite = addQuarters({100, 100});
    // Centred on (100, 100): x 80..120, y 90..110, red at the top-left.
    draw();
    EXPECT_TRUE(looksLike(at(85, 107), kRed));
    EXPECT_TRUE(looksLike(at(115, 107), kGreen));
    EXPECT_TRUE(looksLike(at(85, 93), kBlue));
    EXPECT_TRUE(looksLike(at(115, 93), kWhite));
    EXPECT_TRUE(looksLike(at(78, 100), kBackground));
    EXPECT_TRUE(looksLike(at(100, 112), kBackground));

    // Anchored at its bottom-left corner: x 100..140, y 100..120.
    sprite->setAnchorPoint({0, 0});
    draw();
    EXPECT_TRUE(looksLike(at(105, 117), kRed));
    EXPECT_TRUE(looksLike(at(135, 103), kWhite));
    EXPECT_TRUE(looksLike(at(95, 105), kBackground));

    // Twice the size around its centre: x 60..140, y 80..120.
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setScale(2);
    draw();
    EXPECT_TRUE(looksLike(at(65, 117), kRed));
    EXPECT_TRUE(looksLike(at(135, 83), kWhite));
    EXPECT_TRUE(looksLike(at(57, 100), kBackground));

    // Turned a quarter clockwise: the top-left quarter goes to the top-right, 20 wide, 40 high.
    sprite->setScale(1);
    sprite->setRotation(90);
    draw();
    EXPECT_TRUE(looksLike(at(105, 115), kRed));
    EXPECT_TRUE(looksLike(at(105, 85), kGreen));
    EXPECT_TRUE(looksLike(at(95, 115), kBlue));
    EXPECT_TRUE(looksLike(at(95, 85), kWhite));
    EXPECT_TRUE(looksLike(at(115, 100), kBackground));
}

TEST_F(PixelTest, TintMultipliesAndOpacityCascadesFromTheParent) {
    engine::Node* parent = engine::Node::create();
    scene->addChild(parent);
    engine::Sprite* sprite = engine::Sprite::create(quarters);
    sprite->setPosition({100, 100});
    parent->addChild(sprite);

    sprite->setColor({255, 128, 0});
    draw();
    EXPECT_TRUE(looksLike(at(115, 93), {255, 128, 0, 255}));   // white, tinted
    EXPECT_TRUE(looksLike(at(115, 107), {0, 128, 0, 255}));    // green, halved

    sprite->setColor(engine::Color3B::WHITE);
    parent->setOpacity(128);
    draw();
    EXPECT_TRUE(looksLike(at(85, 107), mix(kBackground, kRed, 128 / 255.0f)));
    // Both halves multiply: a quarter of the red.
    sprite->setOpacity(128);
    draw();
    EXPECT_TRUE(looksLike(at(85, 107), mix(kBackground, kRed, 64 / 255.0f)));
}

TEST_F(PixelTest, ASegmentIsItsColourAlongItAndRoundAtItsEnds) {
    engine::DrawNode* lines = engine::DrawNode::create();
    lines->drawSegment({50, 200}, {150, 200}, 10, {0, 0, 1, 1});
    scene->addChild(lines);
    draw();
    EXPECT_TRUE(looksLike(at(100, 200), kBlue));
    EXPECT_TRUE(looksLike(at(100, 208), kBlue));
    EXPECT_TRUE(looksLike(at(100, 212), kBackground));
    // Past the end point the cap is a half disc: along the line and within the radius it is
    // drawn, in the corner a square cap would fill it is not.
    EXPECT_TRUE(looksLike(at(158, 200), kBlue));
    EXPECT_TRUE(looksLike(at(156, 206), kBlue));
    EXPECT_TRUE(looksLike(at(158, 208), kBackground));
    EXPECT_TRUE(looksLike(at(42, 200), kBlue));
    EXPECT_TRUE(looksLike(at(42, 192), kBackground));
    EXPECT_TRUE(looksLike(at(162, 200), kBackground));
}

TEST_F(PixelTest, TheBarShowsItsPercentageFromTheMidpoint) {
    // A horizontal bar growing from the left edge, over the quarters image (x 80..120).
    engine::ProgressBar* bar = engine::ProgressBar::create(engine::Sprite::create(quarters));
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPosition({100, 100});
    scene->addChild(bar);
    const struct {
        float percentage;
        Color4B leftQuarter, rightQuarter;
    } cases[] = {
        {0, kBackground, kBackground},
        {50, kRed, kBackground},
        {100, kRed, kGreen},
        {150, kRed, kGreen},   // clamped
    };
    for (const auto& c : cases) {
        bar->setPercentage(c.percentage);
        draw();
        EXPECT_TRUE(looksLike(at(85, 107), c.leftQuarter)) << c.percentage << "%";
        EXPECT_TRUE(looksLike(at(98, 93), c.percentage > 0 ? kBlue : kBackground)) << c.percentage;
        EXPECT_TRUE(looksLike(at(115, 107), c.rightQuarter)) << c.percentage << "%";
    }
    // At half, the bar ends at the middle of the sprite.
    bar->setPercentage(50);
    draw();
    EXPECT_TRUE(looksLike(at(99, 107), kRed));
    EXPECT_TRUE(looksLike(at(101, 107), kBackground));
}

TEST_F(PixelTest, AColourLayerBlendsByItsAlpha) {
    engine::LayerColor* veil = engine::LayerColor::create({0, 0, 0, 128}, 160, 480);
    scene->addChild(veil);
    draw();
    EXPECT_TRUE(looksLike(at(80, 240), mix(kBackground, kBlack, 128 / 255.0f)));
    EXPECT_TRUE(looksLike(at(240, 240), kBackground));
    veil->setOpacity(255);
    draw();
    EXPECT_TRUE(looksLike(at(80, 240), kBlack));
}

TEST_F(PixelTest, ALabelsGlyphsAreWhereItStands) {
    engine::Label* label = engine::Label::createWithTTF(
        "IIII", STROKELANDER_BUILT_RESOURCES "/fonts/Quorin_Basic.ttf", 40);
    ASSERT_NE(label, nullptr);
    label->setTextColor({0, 0, 0, 255});
    label->setPosition({160, 240});
    scene->addChild(label);
    draw();

    const engine::Rect box = label->getBoundingBox();
    ASSERT_GT(box.size.width, 40);
    int inkInside = 0, inkOutside = 0;
    for (int py = 0; py < 960; py += 2) {
        for (int px = 0; px < 640; px += 2) {
            const Color4B pixel = renderer->readPixel(px, py);
            if (pixel.r > 100) continue;   // background, not ink
            const Vec2 world(px / 2.0f, 480 - py / 2.0f);
            (box.containsPoint(world) ? inkInside : inkOutside)++;
        }
    }
    EXPECT_GT(inkInside, 100) << "no glyphs inside the label's box";
    EXPECT_EQ(inkOutside, 0);
    // Four I's side by side: the row through the box's middle crosses four bars.
    int strokes = 0;
    bool inInk = false;
    for (float x = box.getMinX(); x <= box.getMaxX(); x += 0.5f) {
        const bool ink = at(x, box.getMidY()).r < 100;
        if (ink && !inInk) ++strokes;
        inInk = ink;
    }
    EXPECT_EQ(strokes, 4);
}

TEST_F(PixelTest, TheFadeDarkensToBlackAndBack) {
    scene->addChild(engine::LayerColor::create({255, 255, 255, 255}, 320, 480));
    engine::Scene* next = engine::Scene::create();
    next->addChild(engine::LayerColor::create({0, 0, 255, 255}, 320, 480));
    director()->replaceScene(engine::TransitionFade::create(1.0f, next));

    // The fade's clock starts with the frame that applies the replacement.
    const struct {
        int frame;          // since the replacement was asked for, at 60 a second
        Color4B expected;
    } checkpoints[] = {
        {15, mix(kWhite, kBlack, 0.5f)},   // a quarter in: the old scene half dark
        {30, kBlack},                      // mid-way: all black
        {45, mix(kBlue, kBlack, 0.5f)},    // three quarters: the new scene half dark
    };
    int frame = 0;
    for (const auto& checkpoint : checkpoints) {
        frames(checkpoint.frame - frame);
        frame = checkpoint.frame;
        draw();
        EXPECT_TRUE(looksLike(at(160, 240), checkpoint.expected, 6)) << "frame " << frame;
    }
    frames(60 - frame);
    EXPECT_EQ(director()->getRunningScene(), next);
    draw();
    EXPECT_TRUE(looksLike(at(160, 240), kBlue));
}

}  // namespace
