#include <gtest/gtest.h>

#include "engine/scene/LayerColor.h"
#include "support/EngineTest.h"
#include "support/RecordingRenderer.h"

using engine::Color3B;
using engine::Color4B;
using engine::LayerColor;
using engine::Node;

namespace {

class CascadeTest : public engine_test::EngineTest {};

// A fully transparent colour layer holding pages of buttons must not make them invisible, while a
// fading parent still fades what it holds.
TEST_F(CascadeTest, ColourLayerKeepsItsAlphaAndColourToItself) {
    Node* fading = Node::create();
    fading->setOpacity(128);
    LayerColor* strip = LayerColor::create(Color4B{10, 20, 30, 0}, 100, 100);
    Node* item = LayerColor::create(Color4B{255, 255, 255, 255}, 10, 10);
    strip->addChild(item);
    fading->addChild(strip);

    EXPECT_EQ(item->getDisplayedOpacity(), 128);
    EXPECT_EQ(item->getDisplayedColor(), Color3B::WHITE);

    engine_test::RecordingRenderer renderer;
    fading->visit(renderer, engine::DrawContext{});
    ASSERT_EQ(renderer.calls.size(), 1u);   // the strip itself draws nothing at alpha 0
    const Color4B drawn = renderer.calls[0].vertices.at(0).color;
    EXPECT_EQ(drawn.a, 128);
    EXPECT_EQ(drawn.r, 255);
}

}  // namespace
