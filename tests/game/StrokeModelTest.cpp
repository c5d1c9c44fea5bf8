/*
 * Checks the rules for drawing a figure in one stroke on the model alone, without a screen. A
 * touch begins the stroke at a point, each move traces at most one segment and takes it out of the
 * table, and undo or reset puts segments back until the figure is complete. Point numbers in the
 * segment lists start at 1, while the indices that the model returns start at 0.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "StrokeModel.h"
#include "engine/core/Log.h"

namespace {

using engine::Vec2;
using Undone = StrokeModel::Undone;

// Points numbered 1.. in list order at the given board positions, each listing its segments.
StrokeModel figure(const std::vector<Vec2>& positions,
                   const std::vector<std::pair<int, int>>& segments) {
    std::vector<StagePoint> points(positions.size());
    for (size_t k = 0; k < points.size(); ++k) points[k].name = std::to_string(k + 1);
    for (const auto& [a, b] : segments) {
        // Enters the segment at both ends. A pair given twice raises the count of the existing
        // entry and adds no second one: for {3, 1} twice, point 3 holds neighbour 1 with count 2,
        // and point 1 holds neighbour 3 with count 2.
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
            std::vector<NeighbourEntry>& entries = points[static_cast<size_t>(from - 1)].entries;
            bool listed = false;
            for (NeighbourEntry& entry : entries) {
                if (entry.neighbour == to) listed = (++entry.count, true);
            }
            if (!listed) entries.push_back({to, 1});
        }
    }
    return StrokeModel(std::move(points), positions);
}

// A triangle 1-2-3 with the pair 1-3 joined twice.
StrokeModel triangle() {
    // Points 1 and 3 each have three segment ends and point 2 has two, so a stroke that traces
    // everything has to start at 1 or 3 and finish at the other.
    return figure({{100, 100}, {200, 100}, {150, 200}}, {{1, 2}, {2, 3}, {3, 1}, {3, 1}});
}

TEST(StrokeModelTest, AStrokeBeginsAtTheLastPointWithinReach) {
    StrokeModel crowded = figure({{100, 100}, {110, 100}, {300, 300}}, {{1, 2}});
    // begin returns how many points are within reach, not which one was taken. Both points lie 5
    // away from the touch, and the later one, index 1, becomes current.
    EXPECT_EQ(crowded.begin({105, 100}), 2);
    EXPECT_TRUE(crowded.isStrokeStarted());
    EXPECT_EQ(crowded.currentPoint(), 1);
    EXPECT_EQ(crowded.begin({300, 300}), 0);   // a stroke under way is not moved
    EXPECT_EQ(crowded.currentPoint(), 1);

    // Reach ends just short of 25: a touch exactly 25 from point 1 misses it, one at 24.9 finds
    // it.
    const struct { Vec2 touch; int within; } cases[] = {{{125, 100}, 0}, {{124.9f, 100}, 1}};
    for (const auto& c : cases) {
        StrokeModel model = triangle();
        EXPECT_EQ(model.begin(c.touch), c.within) << c.touch.x;
        EXPECT_EQ(model.isStrokeStarted(), c.within > 0) << c.touch.x;
        EXPECT_EQ(model.table().get(0, 1), 1);   // beginning traces nothing
    }
}

TEST(StrokeModelTest, TheFingerTakesTheFirstPointInReachThatStillHasASegment) {
    // From 1, points 2 and 3 are both under the finger; 2 has no segment from 1, 3 has one.
    StrokeModel model = figure({{100, 100}, {200, 100}, {210, 100}}, {{1, 3}, {2, 3}});
    model.begin({100, 100});
    EXPECT_EQ(model.extend({150, 100}), -1);
    EXPECT_EQ(model.extend({205, 100}), 2);
    // The stack holds the points already left, not the current one, so after one move from index 0
    // to index 2 it contains only 0.
    EXPECT_EQ(model.pathStack(), (std::vector<int>{0}));
    // From 3, both 2 and 3 are in reach again; only 2 has a segment left, and one move traces one.
    EXPECT_EQ(model.extend({205, 100}), 1);
    EXPECT_EQ(model.extend({205, 100}), -1);
    EXPECT_TRUE(model.isComplete());
    EXPECT_EQ(model.pathStack(), (std::vector<int>{0, 2}));
}

TEST(StrokeModelTest, APairJoinedTwiceIsTracedTwiceAndTheLastSegmentCompletesTheFigure) {
    StrokeModel model = triangle();
    EXPECT_EQ(model.extend({200, 100}), -1);   // no stroke yet
    model.begin({100, 100});
    // Goes 1-3, 3-1, 1-2, 2-3 in point numbers and so uses both segments of the double pair. Each
    // target is touched at its exact position.
    for (int next : {2, 0, 1, 2}) {
        EXPECT_FALSE(model.isComplete());
        EXPECT_EQ(model.extend(model.table().position(next)), next);
    }
    EXPECT_TRUE(model.isComplete());
    EXPECT_TRUE(model.table().isComplete());
    // A completed figure is closed to undo and reset, and the stroke stays at its last point.
    EXPECT_EQ(model.undo(), Undone::Nothing);
    EXPECT_FALSE(model.reset());
    EXPECT_EQ(model.currentPoint(), 2);
}

TEST(StrokeModelTest, UndoWalksBackToTheFirstPointThenLiftsTheStroke) {
    StrokeModel model = triangle();
    EXPECT_EQ(model.undo(), Undone::Nothing);
    model.begin({100, 100});
    model.extend({200, 100});
    model.extend({150, 200});
    EXPECT_EQ(model.undo(), Undone::Segment);
    EXPECT_EQ(model.currentPoint(), 1);
    // A segment is given back in both directions, because the table holds it once for each end.
    EXPECT_EQ(model.table().get(1, 2), 1);
    EXPECT_EQ(model.table().get(2, 1), 1);
    EXPECT_EQ(model.undo(), Undone::Segment);
    EXPECT_EQ(model.currentPoint(), 0);
    EXPECT_TRUE(model.isStrokeStarted());
    // At the first point there is no segment to give back, so this undo ends the stroke itself and
    // a new one may begin elsewhere.
    EXPECT_EQ(model.undo(), Undone::StrokeLifted);
    EXPECT_FALSE(model.isStrokeStarted());
    EXPECT_EQ(model.undo(), Undone::Nothing);
    EXPECT_EQ(model.begin({150, 200}), 1);   // the next touch begins anywhere
    EXPECT_EQ(model.currentPoint(), 2);
}

TEST(StrokeModelTest, ResetRestoresTheWholeFigureOnlyWhileAStrokeIsUnderWay) {
    StrokeModel model = triangle();
    EXPECT_FALSE(model.reset());
    model.begin({100, 100});
    // Out to point 3 and back uses both segments of the pair, hence the 0 before the reset and the
    // 2 after it.
    model.extend({150, 200});
    model.extend({100, 100});
    ASSERT_EQ(model.table().get(0, 2), 0);
    EXPECT_TRUE(model.reset());
    EXPECT_FALSE(model.isStrokeStarted());
    EXPECT_TRUE(model.pathStack().empty());
    EXPECT_EQ(model.table().get(0, 2), 2);
    EXPECT_EQ(model.table().get(2, 0), 2);
    EXPECT_FALSE(model.reset());
}

TEST(StrokeModelTest, AnEmptyFigureNeverBeginsAStroke) {
    engine::setLogToStandardError(false);
    StrokeModel model;
    EXPECT_EQ(model.begin({0, 0}), 0);
    EXPECT_EQ(model.extend({0, 0}), -1);
    EXPECT_EQ(model.undo(), Undone::Nothing);
    // No segment is left to trace here either, yet a figure without points does not count as
    // complete.
    EXPECT_FALSE(model.isComplete());
}

}  // namespace
