#include <gtest/gtest.h>

#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TiledSprite.h"
#include "support/EngineTest.h"
#include "support/RecordingRenderer.h"

namespace {

using engine::Vec2;

class TiledSpriteTest : public engine_test::EngineTest {};

// The recorded renderer's textures are 40 x 40 pixels, the frame the 20 x 20 at its top-left.
struct SheetRenderer : engine_test::RecordingRenderer {
    engine::Size getTextureSize(engine::TextureId) const override { return {40, 40}; }
};

// A 50 x 30 rectangle of 20 x 20 cells: a cell's corner on the middle (25, 15), so the columns
// are cut at 5, 25 and 45 and the rows at 15; the cut cells show the parts of the picture that
// lie inside, and the pieces cover the rectangle once, in one call.
TEST_F(TiledSpriteTest, CellsFromTheMiddleCoverTheRectangleOnceAndAreCutAtItsEdges) {
    director()->setContentScaleFactor(1);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create("sheet.png", engine::Rect(0, 0, 20, 20), false, {}, {20, 20}), "cell");
    engine::TiledSprite* tiled = engine::TiledSprite::createWithSpriteFrameName("cell", {50, 30});
    tiled->setPosition(25, 15);   // anchored at its middle: node space is world space

    SheetRenderer renderer;
    tiled->visit(renderer, engine::DrawContext{});
    ASSERT_EQ(renderer.calls.size(), 1u);
    const auto& call = renderer.calls[0];
    ASSERT_EQ(call.vertices.size(), 4u * 8);   // four columns, two rows
    ASSERT_EQ(call.indices.size(), 6u * 8);

    float area = 0;
    for (size_t q = 0; q < 8; ++q) {
        const Vec2 low = call.vertices[4 * q].position;
        const Vec2 high = call.vertices[4 * q + 3].position;
        EXPECT_GE(low.x, 0);
        EXPECT_GE(low.y, 0);
        EXPECT_LE(high.x, 50);
        EXPECT_LE(high.y, 30);
        area += (high.x - low.x) * (high.y - low.y);
    }
    EXPECT_FLOAT_EQ(area, 50 * 30);

    // The bottom-left piece is the top-right three quarters across and up of a cell that starts
    // at (-15, -5): in the texture (v down from the top) u 0.375 to 0.5 and v 0.375 up to 0.
    EXPECT_EQ(call.vertices[0].position, Vec2(0, 0));
    EXPECT_FLOAT_EQ(call.vertices[0].texCoord.x, 0.375f);
    EXPECT_FLOAT_EQ(call.vertices[0].texCoord.y, 0.375f);
    EXPECT_EQ(call.vertices[3].position, Vec2(5, 15));
    EXPECT_FLOAT_EQ(call.vertices[3].texCoord.x, 0.5f);
    EXPECT_FLOAT_EQ(call.vertices[3].texCoord.y, 0.0f);
}

}  // namespace
