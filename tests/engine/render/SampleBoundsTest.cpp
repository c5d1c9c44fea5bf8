// Where a filtering backend may sample: inside the frame of each drawn rectangle, half a texel in,
// so that a sprite never shows a line of its neighbour on the sheet.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SampleBounds.h"

namespace {

using engine::SampleBounds;
using engine::Vertex;

// A rectangle's four corners with texture coordinates from (u0, v0) to (u1, v1), and its two triangles.
void addQuad(std::vector<Vertex>& vertices, std::vector<int>& indices, float u0, float v0, float u1, float v1) {
    const int first = static_cast<int>(vertices.size());
    for (const auto& [u, v] : {std::pair{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}}) {
        vertices.push_back(Vertex{{}, {}, {u, v}});
    }
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
}

void expectBounds(const SampleBounds& actual, const SampleBounds& expected) {
    EXPECT_FLOAT_EQ(actual.minU, expected.minU);
    EXPECT_FLOAT_EQ(actual.minV, expected.minV);
    EXPECT_FLOAT_EQ(actual.maxU, expected.maxU);
    EXPECT_FLOAT_EQ(actual.maxV, expected.maxV);
}

TEST(SampleBoundsTest, EachRectangleIsSampledHalfATexelInsideItsOwnFrameOnTheSheet) {
    struct Case {
        const char* what;
        float u0, v0, u1, v1;
        SampleBounds expected;
    };
    // A 100 x 50 sheet: half a texel is 0.005 across and 0.01 down.
    const Case cases[] = {
        {"a frame inside the sheet", 0.2f, 0.2f, 0.6f, 0.8f, {0.205f, 0.21f, 0.595f, 0.79f}},
        {"the whole sheet", 0, 0, 1, 1, {0.005f, 0.01f, 0.995f, 0.99f}},
        {"a frame one texel wide, at its middle across", 0.5f, 0.2f, 0.51f, 0.4f, {0.505f, 0.21f, 0.505f, 0.39f}},
        {"a frame drawn turned over", 0.6f, 0.8f, 0.2f, 0.2f, {0.205f, 0.21f, 0.595f, 0.79f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        addQuad(vertices, indices, 0, 0, 0.1f, 0.1f);   // a neighbour drawn in the same batch
        addQuad(vertices, indices, c.u0, c.v0, c.u1, c.v1);
        std::vector<SampleBounds> bounds{SampleBounds{}};   // what a call before left
        engine::sampleBounds(vertices, indices, indices.size(), {100, 50}, bounds);
        ASSERT_EQ(bounds.size(), 8u);
        for (int corner = 4; corner < 8; ++corner) expectBounds(bounds[corner], c.expected);
        expectBounds(bounds[0], {0.005f, 0.01f, 0.095f, 0.09f});
    }
}

TEST(SampleBoundsTest, AVertexOfNoDrawnTriangleKeepsTheWholeTexture) {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    addQuad(vertices, indices, 0.2f, 0.2f, 0.4f, 0.4f);
    vertices.push_back(Vertex{{}, {}, {0.9f, 0.9f}});
    // Only the first triangle is drawn: the fourth corner belongs to none.
    std::vector<SampleBounds> bounds;
    engine::sampleBounds(vertices, indices, 3, {10, 10}, bounds);
    expectBounds(bounds[3], SampleBounds{});
    expectBounds(bounds[4], SampleBounds{});
    expectBounds(bounds[0], {0.25f, 0.25f, 0.35f, 0.35f});
}

}  // namespace
