/*
 * Checks the transform and drag-step arithmetic against values worked out by hand. A transform
 * lists its x axis, its y axis and then its offset, and points are compared with a small tolerance
 * because the results are rounded floats.
 */
#include <gtest/gtest.h>

#include "engine/core/Geometry.h"

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

namespace {

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(AffineTransformTest, ConcatAppliesTheInnerTransformFirst) {
    const AffineTransform scale{2, 0, 0, 3, 0, 0};
    const AffineTransform move = AffineTransform::translation(10, 20);
    // (1, 1) becomes (2, 3) and then (12, 23); the other order gives (11, 21) and then (22, 63).
    expectNear(move.concat(scale).apply({1, 1}), {12, 23});   // scaled, then moved
    expectNear(scale.concat(move).apply({1, 1}), {22, 63});   // moved, then scaled
}

TEST(AffineTransformTest, InverseUndoesARotatedScaledMove) {
    const AffineTransform t{0.0f, -2.0f, 3.0f, 0.0f, 5.0f, -7.0f};
    const Vec2 p(4, 9);
    // (4, 9) goes to (32, -15) and has to come back.
    expectNear(t.inverted().apply(t.apply(p)), p);
}

TEST(AffineTransformTest, SingularTransformInvertsToIdentityRatherThanInfinity) {
    // Its determinant is 0, so dividing by it is not possible.
    const AffineTransform flat{0, 0, 0, 0, 3, 4};
    expectNear(flat.inverted().apply({1, 2}), {1, 2});
}

TEST(AffineTransformTest, RectBoundsCoverTheRotatedCorners) {
    const AffineTransform quarterTurn{0, -1, 1, 0, 0, 0};   // 90 degrees clockwise, y up
    // The corner (4, 2) lands on (2, -4), so the bounds reach below zero.
    EXPECT_EQ(quarterTurn.applyToRect(Rect(0, 0, 4, 2)), Rect(0, -4, 2, 4));
}

TEST(DragStepsTest, EqualStepsNoLongerThanAskedEndExactlyOnTheTarget) {
    const struct {
        Vec2 from, to;
        // An upper limit: 10 / 4 = 2.5 is rounded up to three steps of 3.33.
        float maxStep;
        std::vector<Vec2> places;
    } cases[] = {
        {{0, 0}, {10, 0}, 4, {{10.0f / 3, 0}, {20.0f / 3, 0}, {10, 0}}},
        {{1, 1}, {1, 9}, 4, {{1, 5}, {1, 9}}},                // a whole number of steps
        {{0, 0}, {0.1f, 0.3f}, 4, {{0.1f, 0.3f}}},            // shorter than a step: one move
        {{5, 5}, {5, 5}, 4, {{5, 5}}},                        // no distance: still one move
    };
    for (const auto& c : cases) {
        const std::vector<Vec2> places = engine::dragSteps(c.from, c.to, c.maxStep);
        ASSERT_EQ(places.size(), c.places.size()) << c.to.x << "," << c.to.y;
        for (size_t k = 0; k < places.size(); ++k) expectNear(places[k], c.places[k]);
        // The last place is compared with the target without the tolerance.
        EXPECT_EQ(places.back(), c.to);
    }
}

}  // namespace
