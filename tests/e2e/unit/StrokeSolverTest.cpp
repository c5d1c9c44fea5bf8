/*
 * Checks solveStroke on small hand-made figures: it must return a walk that uses up all segments
 * of the table, or an empty list where no such walk exists. Figures are written with point numbers
 * from 1, while strokes hold indices from 0, so point 3 appears as 2 in an expected stroke.
 * tableOf turns the entries into a SegmentTable. Some tests compare the exact route, and
 * expectClears replays a stroke against a copy of the table.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "StrokeSolver.h"
#include "Utils/SegmentTable.h"
#include "Utils/StagePoint.h"

namespace {

// Neighbour entries by point number, as a stage file lists them: {point, {{neighbour, count}}}.
using Entries = std::map<int, std::vector<std::pair<int, int>>>;

class StrokeSolverTest : public ::testing::Test {
protected:
    // Entries are copied one direction at a time and never mirrored, so a test can build a table
    // whose two ends disagree.
    static SegmentTable tableOf(int pointCount, const Entries& entries) {
        std::vector<StagePoint> points;
        for (int number = 1; number <= pointCount; ++number) {
            StagePoint& point = points.emplace_back();
            point.name = std::to_string(number);
            const auto found = entries.find(number);
            if (found == entries.end()) continue;
            for (const auto& [neighbour, count] : found->second) point.entries.push_back({neighbour, count});
        }
        SegmentTable table;
        // One default position per point: the figures differ only in their segments.
        table.build(points, std::vector<engine::Vec2>(points.size()));
        return table;
    }

    // Each segment listed at both ends with count 1; segments given as point numbers.
    static SegmentTable figure(int pointCount, const std::vector<std::pair<int, int>>& segments) {
        Entries entries;
        for (const auto& [a, b] : segments) {
            entries[a].push_back({b, 1});
            entries[b].push_back({a, 1});
        }
        return tableOf(pointCount, entries);
    }

    // Walks the stroke over the table the way the board does: every step needs a segment left.
    static void expectClears(SegmentTable table, const std::vector<int>& stroke) {
        ASSERT_GE(stroke.size(), 2u);
        for (size_t k = 1; k < stroke.size(); ++k) {
            // Stops at the first step without a segment, before the counts below could go
            // negative.
            ASSERT_GT(table.get(stroke[k - 1], stroke[k]), 0)
                << "step " << k << ": no segment left between " << stroke[k - 1] + 1 << " and "
                << stroke[k] + 1;
            // Both directions go down together; otherwise a single segment could be walked there
            // and back.
            table.add(stroke[k - 1], stroke[k], -1);
            table.add(stroke[k], stroke[k - 1], -1);
        }
        // Catches a stroke whose steps are all valid but which ends too early.
        EXPECT_TRUE(table.isComplete());
    }
};

TEST_F(StrokeSolverTest, HouseStartsAtTheLowestOddPointAndTakesLowNeighboursFirst) {
    // A square 1-2-3-4 with a roof 5 over 3 and 4 and both diagonals: 1 and 2 are odd.
    const SegmentTable house =
        figure(5, {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {3, 5}, {4, 5}, {1, 3}, {2, 4}});
    // From point 4 the lowest free neighbour is 2, but going there would end the walk with 3-4,
    // 3-5 and 4-5 unused, so the stroke takes 3 first.
    const std::vector<int> stroke = solveStroke(house);
    EXPECT_EQ(stroke, (std::vector<int>{0, 1, 2, 0, 3, 2, 4, 3, 1}));
    expectClears(house, stroke);
}

TEST_F(StrokeSolverTest, EvenFigureClosesOnItsLowestPointWithASegment) {
    // Point 1 stands alone; the triangle 2-3-4 has only even points.
    const std::vector<int> stroke = solveStroke(figure(4, {{2, 3}, {3, 4}, {4, 2}}));
    EXPECT_EQ(stroke, (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(StrokeSolverTest, PairJoinedTwiceIsTracedTwice) {
    const SegmentTable table = tableOf(3, {{1, {{2, 2}, {3, 1}}}, {2, {{1, 2}, {3, 1}}},
                                           {3, {{1, 1}, {2, 1}}}});
    const std::vector<int> stroke = solveStroke(table);
    // Four segments (1-2 twice, 1-3, 2-3) make five points.
    EXPECT_EQ(stroke.size(), 5u);
    expectClears(table, stroke);
}

TEST_F(StrokeSolverTest, NoStrokeWhereNoneCanClearTheTable) {
    const struct {
        // One stroke needs all segments connected and at most two odd points. The triangles have
        // only even points but are not connected. The INT_MAX row must come back empty rather than
        // start a walk of that length.
        const char* what;
        int points;
        Entries entries;
    } cases[] = {
        {"no points", 0, {}},
        {"points without segments", 3, {}},
        {"four odd points", 4, {{1, {{2, 1}, {3, 1}, {4, 1}}}, {2, {{1, 1}, {3, 1}, {4, 1}}},
                                {3, {{1, 1}, {2, 1}, {4, 1}}}, {4, {{1, 1}, {2, 1}, {3, 1}}}}},
        {"two separate triangles", 6,
         {{1, {{2, 1}, {3, 1}}}, {2, {{1, 1}, {3, 1}}}, {3, {{1, 1}, {2, 1}}},
          {4, {{5, 1}, {6, 1}}}, {5, {{4, 1}, {6, 1}}}, {6, {{4, 1}, {5, 1}}}}},
        {"a segment listed at one end only", 2, {{1, {{2, 1}}}}},
        {"different counts at the two ends", 2, {{1, {{2, 2}}}, {2, {{1, 1}}}}},
        {"a segment from a point to itself", 2, {{1, {{1, 1}, {2, 1}}}, {2, {{1, 1}}}}},
        {"more segments than any stage holds", 2, {{1, {{2, INT_MAX}}}, {2, {{1, INT_MAX}}}}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(solveStroke(tableOf(c.points, c.entries)).empty()) << c.what;
    }
}

TEST_F(StrokeSolverTest, EntriesOfZeroOrLessAreNoSegments) {
    const SegmentTable table = tableOf(3, {{1, {{2, 1}, {3, -4}}}, {2, {{1, 1}, {3, 0}}},
                                           {3, {{1, -4}, {2, 0}}}});
    // Only 1-2 counts; point 3 is left without segments.
    EXPECT_EQ(solveStroke(table), (std::vector<int>{0, 1}));
}

}  // namespace
