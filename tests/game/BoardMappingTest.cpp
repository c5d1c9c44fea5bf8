#include <gtest/gtest.h>

#include <vector>

#include "Utils/BoardMapping.h"

namespace {

using engine::Size;
using engine::Vec2;

// A tall figure as the stage files have them: 200 wide, 400 high on the map, middle (160, 300).
const std::vector<Vec2> kTallFigure = {{60, 100}, {260, 100}, {160, 500}};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(BoardMappingTest, UprightWindowsKeepXAndStretchTheMapHeightOverTheVisibleHeight) {
    for (float height : {400.0f, 427.0f, 480.0f, 569.0f, 800.0f}) {
        SCOPED_TRACE(height);
        const BoardPlacement placement = placeOnBoard(kTallFigure, Size(320, height));
        EXPECT_FALSE(placement.fitted);
        EXPECT_EQ(placement.pickRadius, 25.0f);
        ASSERT_EQ(placement.positions.size(), kTallFigure.size());
        for (size_t i = 0; i < kTallFigure.size(); ++i) {
            // Bit for bit the product the board has always used, so upright traces stay the same.
            EXPECT_EQ(placement.positions[i],
                      Vec2(kTallFigure[i].x, kTallFigure[i].y * height / kAuthoredMapHeight));
        }
    }
}

TEST(BoardMappingTest, SidewaysAndSquareWindowsFitTheFigureCentredWithOneScale) {
    struct Case {
        Size visible;
        float scale;
    };
    // Beside the heads-up column the figure (400 high) has the whole height but for the top and
    // bottom margins (25, scaled with the figure but never under 10). It keeps its orientation.
    const Case cases[] = {
        {{480, 270}, 270.0f / 450},      // 400 s + 2 x 25 s = 270
        {{480, 221.5f}, 221.5f / 450},   // likewise; the column shrinks, the height binds
        {{480, 480}, 1.0f},              // 450 fits: never enlarged
        {{1000, 1000}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.visible.width << "x" << c.visible.height);
        const BoardPlacement placement = placeOnBoard(kTallFigure, c.visible);
        const engine::Rect area = freePlayArea(c.visible, placement.scale);
        ASSERT_TRUE(placement.fitted);
        EXPECT_NEAR(placement.scale, c.scale, 1e-5f);
        EXPECT_NEAR(placement.pickRadius, 25 * c.scale, 1e-4f);
        const Vec2 middle(area.getMidX(), area.getMidY());
        if (c.scale < 1) {   // as large as it can be: the top and bottom points touch the area
            EXPECT_NEAR(placement.positions[0].y, area.getMinY(), 1e-3f);
            EXPECT_NEAR(placement.positions[2].y, area.getMaxY(), 1e-3f);
        }
        for (size_t i = 0; i < kTallFigure.size(); ++i) {
            expectNear(placement.positions[i], middle + (kTallFigure[i] - Vec2(160, 300)) * c.scale);
            const Vec2 p = placement.positions[i];
            EXPECT_TRUE(p.x >= area.getMinX() - 1e-3f && p.x <= area.getMaxX() + 1e-3f &&
                        p.y >= area.getMinY() - 1e-3f && p.y <= area.getMaxY() + 1e-3f)
                << "point " << i + 1 << " at (" << p.x << ", " << p.y << ")";
        }
    }
}

TEST(BoardMappingTest, TheFreePlayAreaLiesBelowTheBandUprightAndLeftOfTheColumnSideways) {
    EXPECT_EQ(freePlayArea(Size(320, 480)), engine::Rect(25, 25, 270, 355));   // top: 480 - 80 - 20
    // Sideways: 480 - 88 for the column, less a margin on each side; the margins at a fitted
    // board's scale, never under 10.
    EXPECT_EQ(freePlayArea(Size(480, 270)), engine::Rect(25, 25, 342, 220));
    EXPECT_EQ(freePlayArea(Size(480, 270), 0.5f), engine::Rect(12.5f, 12.5f, 367, 245));
    EXPECT_EQ(freePlayArea(Size(480, 270), 0.2f), engine::Rect(10, 10, 372, 250));
    // A window shorter than the screens are laid out for shows the column at their scale.
    EXPECT_NEAR(hudColumnWidth(Size(480, 221.5f)), 88 * 221.5f / 270, 1e-3f);
    EXPECT_NEAR(freePlayArea(Size(480, 221.5f), 0.4f).size.width, 480 - 88 * 221.5f / 270 - 20, 1e-3f);
    EXPECT_EQ(freePlayArea(Size(40, 90)).size, Size(0, 0));
    EXPECT_EQ(freePlayArea(Size(90, 20)).size.height, 0.0f);
}

TEST(BoardMappingTest, AFigureWithoutExtentIsLimitedByItsOtherAxisOrCentred) {
    const Size visible(480, 270);
    const BoardPlacement wide = placeOnBoard({{0, 300}, {860, 300}}, visible);
    const engine::Rect wideArea = freePlayArea(visible, wide.scale);
    EXPECT_NEAR(wide.scale, 392.0f / 910, 1e-5f);   // 860 s + 2 x 25 s = 480 - 88
    expectNear(wide.positions[0], {wideArea.getMinX(), wideArea.getMidY()});
    expectNear(wide.positions[1], {wideArea.getMaxX(), wideArea.getMidY()});

    const engine::Rect area = freePlayArea(visible);
    const BoardPlacement same = placeOnBoard({{7, 7}, {7, 7}}, visible);
    EXPECT_EQ(same.scale, 1.0f);
    expectNear(same.positions[0], {area.getMidX(), area.getMidY()});
    expectNear(same.positions[1], {area.getMidX(), area.getMidY()});

    EXPECT_TRUE(placeOnBoard({}, visible).positions.empty());
}

TEST(BoardMappingTest, OnlyWindowsTallerThanWideKeepTheUprightStretch) {
    EXPECT_FALSE(boardFitsFigure(Size(320, 321)));
    EXPECT_TRUE(boardFitsFigure(Size(480, 480)));
    EXPECT_TRUE(boardFitsFigure(Size(480, 221.5f)));
}

}  // namespace
