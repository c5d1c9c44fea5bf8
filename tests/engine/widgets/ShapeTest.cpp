/*
 * Checks the triangles DrawNode and LayerColor hand to a renderer, not pixels. A test builds nodes
 * under the fixture's scene, draws them through drawScene and reads the vertices of the recorded
 * calls, whose positions and colours already include what the parents contribute. The segment
 * tests measure each vertex against the ideal round-capped band, while the others compare corners,
 * colours and the number of calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "widgets/WidgetTest.h"

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::DrawNode;
using engine::LayerColor;
using engine::Vec2;

class ShapeTest : public engine_test::WidgetTest {};

// Distance from p to the segment a-b.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    // Projects p on the line through a and b and clamps the result to the segment, so points
    // beyond an end are measured to that end. For a = (0, 0), b = (30, 40), p = (33, 44), t is
    // 2750 / 2500 = 1.1, cut to 1, and the distance is 5. Equal ends would divide by zero, so t
    // stays 0 and the distance is to a.
    const Vec2 ab = b - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    const float t =
        lengthSquared > 0 ? std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / lengthSquared, 0.0f, 1.0f) : 0;
    return p.distance(a + ab * t);
}

TEST_F(ShapeTest, SegmentsAreRoundCappedBandsOfTheirRadius) {
    DrawNode* node = DrawNode::create();
    node->setPosition(Vec2(100, 50));
    const Vec2 from(0, 0), to(30, 40);
    // Times 255 these components are 192, 113 and 2, the bytes by which the loop below tells the
    // band from the dot.
    node->drawSegment(from, to, 3, Color4F{0.7529412f, 0.44313726f, 0.007843138f, 1});
    node->drawSegment(Vec2(-10, -10), Vec2(-10, -10), 2, Color4F{0, 0, 1, 0.5f});   // a dot
    scene->addChild(node);

    engine_test::SizedTextureRenderer renderer;
    const auto calls = drawScene(renderer);
    // Both segments must share one untextured call, so their vertices arrive mixed.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].texture, 0);
    EXPECT_EQ(calls[0].indices.size() % 3, 0u);
    float along = 0, across = 0, reach = 0;
    int dotVertices = 0;
    for (const engine::Vertex& vertex : calls[0].vertices) {
        // Vertices come out with the node's position added; taking it off gives the coordinates
        // the segments were drawn in.
        const Vec2 local = vertex.position - Vec2(100, 50);
        if (vertex.color == Color4B{192, 113, 2, 255}) {
            const float distance = distanceToSegment(local, from, to);
            EXPECT_LE(distance, 3.0f + 1e-4f);
            // The segment is 50 long, so these are the projection on its direction (0.6, 0.8) and
            // the distance from its line. The far cap must reach 50 + 3 = 53.
            along = std::max(along, (local.x * 30 + local.y * 40) / 50);   // past the far end
            across = std::max(across, std::abs(local.x * 40 - local.y * 30) / 50);
            reach = std::max(reach, distance);
        } else {
            // Half alpha is 127.5 of 255 and is expected to round up to 128.
            EXPECT_EQ(vertex.color, (Color4B{0, 0, 255, 128}));
            EXPECT_LE(local.distance(Vec2(-10, -10)), 2.0f + 1e-4f);
            ++dotVertices;
        }
    }
    EXPECT_NEAR(along, 53, 1e-3f);   // the round end reaches a radius beyond the end point
    EXPECT_NEAR(across, 3, 1e-3f);
    EXPECT_NEAR(reach, 3, 1e-3f);
    EXPECT_GT(dotVertices, 8);

    node->clear();
    EXPECT_EQ(node->getSegmentCount(), 0u);
    EXPECT_TRUE(drawScene(renderer).empty());
}

// The node keeps its triangles between frames: each change of what it is drawn with shows.
TEST_F(ShapeTest, SegmentsRedrawnAfterAMoveAFadeOrANewSegmentAndOnlyThen) {
    engine::Node* parent = engine::Node::create();
    DrawNode* node = DrawNode::create();
    node->drawSegment(Vec2(0, 0), Vec2(30, 0), 3, Color4F{1, 0, 0, 1});
    parent->addChild(node);
    scene->addChild(parent);
    engine_test::SizedTextureRenderer renderer;
    // A copy, since drawScene returns the renderer's own list and clears it at the next draw.
    const auto first = drawScene(renderer);
    ASSERT_EQ(first.size(), 1u);
    drawScene(renderer);

    parent->setPosition(Vec2(5, 7));   // the parent moves: so does the segment
    const auto moved = drawScene(renderer);
    ASSERT_EQ(moved.size(), 1u);
    ASSERT_EQ(moved[0].vertices.size(), first[0].vertices.size());
    for (size_t k = 0; k < moved[0].vertices.size(); ++k) {
        EXPECT_EQ(moved[0].vertices[k].position, first[0].vertices[k].position + Vec2(5, 7));
    }

    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    const auto faded = drawScene(renderer);
    ASSERT_EQ(faded.size(), 1u);
    // The parent's opacity scales the segment's alpha, 255 x 128 / 255 = 128, and leaves its red
    // alone.
    EXPECT_EQ(faded[0].vertices[0].color, (Color4B{255, 0, 0, 128}));

    node->drawSegment(Vec2(0, 10), Vec2(30, 10), 3, Color4F{0, 0, 1, 1});
    const auto grown = drawScene(renderer);
    ASSERT_EQ(grown.size(), 1u);
    // The segments have equal length and radius, so the second adds as many vertices as the first.
    EXPECT_EQ(grown[0].vertices.size(), 2 * first[0].vertices.size());
}

TEST_F(ShapeTest, UnusableSegmentsDrawNothing) {
    DrawNode* node = DrawNode::create();
    node->drawSegment(Vec2(), Vec2(10, 0), 0, Color4F{});
    node->drawSegment(Vec2(), Vec2(10, 0), NAN, Color4F{});
    node->drawSegment(Vec2(), Vec2(10, 0), 3, Color4F{1, 1, 1, 0});
    scene->addChild(node);
    engine_test::SizedTextureRenderer renderer;
    EXPECT_TRUE(drawScene(renderer).empty());
    // Segments that yield no triangles still count: the node keeps them and draws no call.
    EXPECT_EQ(node->getSegmentCount(), 3u);
}

TEST_F(ShapeTest, ColourLayerFillsTheWindowWithItsColourAndAlpha) {
    LayerColor* layer = LayerColor::create(Color4B{0, 0, 0, 128});
    EXPECT_EQ(layer->getContentSize(), director()->getWinSize());
    EXPECT_EQ(layer->getOpacity(), 128);
    scene->setOpacity(128);
    scene->addChild(layer);
    scene->addChild(LayerColor::create(Color4B{10, 20, 30, 0}, 50, 50));   // invisible

    engine_test::SizedTextureRenderer renderer;
    const auto calls = drawScene(renderer);
    // The one call is the window-sized layer's; a layer with alpha 0 adds none.
    ASSERT_EQ(calls.size(), 1u);
    const auto& v = calls[0].vertices;
    EXPECT_EQ(v[0].position, Vec2(0, 0));
    EXPECT_EQ(v[3].position, Vec2(320, 480));
    // Scene and layer opacity multiply: 128 x 128 / 255 is 64.25, stored as 64.
    EXPECT_EQ(v[0].color, (Color4B{0, 0, 0, 64}));
}

}  // namespace
