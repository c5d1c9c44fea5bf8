/*
 * Checks how labels measure, place and draw their text, for TrueType faces and for bitmap fonts.
 * Sizes are read straight from the label, while positions, colours and textures are read from the
 * calls recorded when the scene is drawn. Font and texture measures are in pixels and labels in
 * points, two pixels to a point, so expected values are halved. Faults in fonts or characters show
 * up as log lines in the fixture's trace.
 */
#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include "formats/LogLines.h"
#include "widgets/WidgetTest.h"

namespace {

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;

const std::string kTrueType = STROKELANDER_BUILT_RESOURCES "/fonts/Quorin_Basic.ttf";

class LabelTest : public engine_test::WidgetTest {
protected:
    static void expectNear(Vec2 actual, Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    }
};

TEST_F(LabelTest, TrueTypeSizeFollowsTheTextWithoutARenderer) {
    Label* label = Label::createWithTTF("Hello", kTrueType, 17);
    const Size one = label->getContentSize();
    EXPECT_GT(one.width, 20);
    EXPECT_GE(one.height, 17);   // one line of a 17 point face
    EXPECT_LT(one.height, 26);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));

    label->setString("Hello Hello");
    // Two words and a space come to at least twice the width; 1.9 leaves room for rounding.
    EXPECT_GT(label->getContentSize().width, 1.9f * one.width);
    EXPECT_EQ(label->getContentSize().height, one.height);
    label->setString("Hello\nHello");
    // The width is that of the widest line, and both lines are the same word.
    EXPECT_EQ(label->getContentSize().width, one.width);
    EXPECT_GT(label->getContentSize().height, 1.9f * one.height);
    label->setString("");
    // Empty text has no height either, not that of one blank line.
    EXPECT_EQ(label->getContentSize(), Size());
    EXPECT_EQ(label->getString(), "");

    Label* boxed = Label::createWithTTF("Hi", kTrueType, 17, Size(200, 50));
    // Given dimensions replace the measured size.
    EXPECT_EQ(boxed->getContentSize(), Size(200, 50));
}

TEST_F(LabelTest, TrueTypeTextIsRasterisedOnceAndPlacedByItsAlignment) {
    Label* label = Label::createWithTTF("Hi", kTrueType, 17, Size(200, 50), TextHAlignment::RIGHT,
                                        TextVAlignment::BOTTOM);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(Vec2(100, 100));
    label->setTextColor(engine::Color4B{200, 100, 50, 255});
    label->setOpacity(128);
    scene->addChild(label);

    engine_test::SizedTextureRenderer renderer;
    const auto calls = drawScene(renderer);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(renderer.created.size(), 1u);
    const auto [width, height] = renderer.created[0];
    const auto& v = calls[0].vertices;   // bottom-left, bottom-right, top-left, top-right
    // The box spans (100, 100) to (300, 150), and the text sits in its bottom right corner. A
    // texture of 40 x 30 px would cover 20 x 15 points, from (280, 100) to (300, 115).
    expectNear(v[0].position, Vec2(300 - width / 2.0f, 100));
    expectNear(v[3].position, Vec2(300, 100 + height / 2.0f));
    // The node's opacity scales the alpha of the text colour, 255 * 128 / 255, and leaves its red,
    // green and blue alone.
    EXPECT_EQ(v[0].color, (engine::Color4B{200, 100, 50, 128}));
    // Texture coordinates run downwards, so the bottom of the quad has 1.
    EXPECT_EQ(v[0].texCoord, Vec2(0, 1));

    drawScene(renderer);
    EXPECT_EQ(renderer.created.size(), 1u);   // kept while the text stays
    label->setString("Hello");
    drawScene(renderer);
    EXPECT_EQ(renderer.created.size(), 2u);
    // Two textures made and one destroyed: changing the text does not pile up textures.
    EXPECT_EQ(renderer.destroyed, std::vector<engine::TextureId>{2});
}

TEST_F(LabelTest, MissingFontsGiveEmptyLabels) {
    Label* trueType = Label::createWithTTF("Hello", "fonts/no_such.ttf", 17);
    Label* bitmap = Label::createWithBMFont("no_such.fnt", "Hello");
    for (Label* label : {trueType, bitmap}) {
        // A missing font still gives a usable label, so callers need no null check; it keeps its
        // string but has no size and draws nothing.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), Size());
        label->setString("still nothing");
        EXPECT_EQ(label->getString(), "still nothing");
        scene->addChild(label);
    }
    EXPECT_TRUE(engine_test::hasLogLine(trace, "no_such.ttf"));
    EXPECT_TRUE(engine_test::hasLogLine(trace, "no_such.fnt"));
    engine_test::SizedTextureRenderer renderer;
    EXPECT_TRUE(drawScene(renderer).empty());
}

TEST_F(LabelTest, BitmapGlyphsFollowTheFontsMetricsAndKerning) {
    // font.fnt: line height 40 px; A is 20 x 24 px at offset (1, 8), advancing 22; V follows A 4 px
    // closer; content scale 2.
    Label* label = Label::createWithBMFont("font.fnt", "AV");
    EXPECT_EQ(label->getContentSize(), Size(19, 20));   // (22 - 4 + 20) x 40 px
    label->setAnchorPoint(Vec2(0, 0));
    scene->addChild(label);

    engine_test::SizedTextureRenderer renderer;
    // Texture coordinates are fractions of this size, so it must be set before drawing.
    renderer.textureSize = Size(128, 64);
    const auto calls = drawScene(renderer);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(renderer.loaded, std::vector<std::string>{STROKELANDER_TEST_DATA "/formats/font.png"});
    const auto& v = calls[0].vertices;
    // Four vertices for each glyph, both in one call.
    ASSERT_EQ(v.size(), 8u);
    expectNear(v[0].position, Vec2(0.5f, 4));   // A: bottom edge (40 - 8 - 24) px up
    expectNear(v[3].position, Vec2(10.5f, 16));
    // A's picture starts at pixel (2, 2) and is 20 x 24, so it ends at (22, 26); the bottom edge
    // has the larger coordinate.
    expectNear(v[0].texCoord, Vec2(2 / 128.0f, 26 / 64.0f));
    expectNear(v[3].texCoord, Vec2(22 / 128.0f, 2 / 64.0f));
    expectNear(v[4].position, Vec2(9, 4));   // V: pen at 22 - 4 px
}

TEST_F(LabelTest, BitmapLinesAlignAndWrap) {
    Label* centred = Label::createWithBMFont("font.fnt", "A\nAV", TextHAlignment::CENTER);
    // The wider line, 38 px, gives 19 points, and two lines of 40 px give 40.
    EXPECT_EQ(centred->getContentSize(), Size(19, 40));
    centred->setAnchorPoint(Vec2(0, 0));
    scene->addChild(centred);
    engine_test::SizedTextureRenderer renderer;
    renderer.textureSize = Size(128, 64);
    const auto calls = drawScene(renderer);
    // A's own offset of 1 px adds to the 8 px of centring: 9 px, or 4.5 points. Its bottom edge is
    // 8 px above the upper line's base at 40 px: 48 px, or 24 points.
    ASSERT_EQ(calls.size(), 1u);
    // The lone A (22 px wide) sits (38 - 22) / 2 px in, on the upper line.
    expectNear(calls[0].vertices[0].position, Vec2(4.5f, 24));

    // 25 points are 50 px: "AV AV" (86 px) breaks at its space.
    Label* wrapped = Label::createWithBMFont("font.fnt", "AV AV", TextHAlignment::LEFT, 25);
    // The width is that of the text, 38 px, not the 25 points allowed, and the space at the break
    // adds nothing.
    EXPECT_EQ(wrapped->getContentSize(), Size(19, 40));
}

TEST_F(LabelTest, CharactersWithoutGlyphsAreLeftOutAndReported) {
    Label* label = Label::createWithBMFont("font.fnt", "AZ");
    // Z takes no room at all: what is left is A's advance of 22 px and one line of 40 px.
    EXPECT_EQ(label->getContentSize(), Size(11, 20));
    EXPECT_TRUE(engine_test::hasLogLine(trace, "1 characters of \"AZ\" have no glyph"));
}

}  // namespace
