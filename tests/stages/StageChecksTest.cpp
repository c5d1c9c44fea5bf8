/*
 * Writes small stage files to a temporary folder, runs the stage checks on them and compares
 * counts and fault texts with what each figure must give. Some tests take the whole verdict from
 * checkStage; others load a stage at one window size with loadStage and call the stroke replay or
 * the geometry rules on it directly. A file has to be written before it is loaded, and the tests
 * reuse stage number 1, so a new write replaces the figure before it.
 */
#include <gtest/gtest.h>

#include "LoadedStage.h"
#include "StageCheck.h"
#include "StageFiles.h"
#include "StrokeReplay.h"
#include "StrokeSolver.h"
#include "Utils/StageLimits.h"

namespace {

using stage_files::Figure;

class StageChecksTest : public stage_files::StageFolder {
protected:
    // The file goes into the maps folder under root(), while checkStage gets root() itself and the
    // stage number, so both sides must agree on the name map_stage1.tmx.
    StageVerdict verdictOf(const Figure& figure) {
        write(1, figure);
        return checkStage(root(), 1);
    }
    // The text is written as it stands, without going through tmx(), so a test can hand over
    // something that is not a map at all.
    StageVerdict verdictOf(const std::string& text) {
        write(1, text);
        return checkStage(root(), 1);
    }
};

// The newline after each fault keeps a searched fragment from matching across the end of one fault
// and the start of the next.
std::string joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& fault : faults) all += fault + "\n";
    return all;
}

TEST_F(StageChecksTest, AGoodFigurePassesAtEveryHeight) {
    const StageVerdict verdict = verdictOf(stage_files::house());
    EXPECT_TRUE(verdict.passes()) << joined(verdict.faults);
    EXPECT_EQ(verdict.points, 5);
    EXPECT_EQ(verdict.segments, 6);
    // Points 3 and 4 have three segments each and the others two, so a single stroke has to run
    // between 3 and 4.
    EXPECT_EQ(verdict.oddPoints, 2);
}

TEST_F(StageChecksTest, EachBrokenRuleIsTold) {
    Figure oneSided = stage_files::house();
    oneSided.entries[1] = {"2,1"};   // point 1 forgets point 4, which still lists it
    Figure doubled = stage_files::house();
    // Both ends claim two segments, so the two lists agree and only the count itself breaks a
    // rule.
    doubled.entries[1] = {"2,2", "4,1"};
    doubled.entries[2] = {"1,2", "3,1"};
    Figure badName = stage_files::house();
    badName.names[5] = "a";
    Figure strangeNeighbour = stage_files::house();
    strangeNeighbour.entries[5] = {"4,1", "3,1", "9,1"};
    Figure selfNeighbour = stage_files::house();
    selfNeighbour.entries[5] = {"4,1", "3,1", "5,1"};
    // Sideways: no figure drawn for a wide board, the tall figure itself (too small a fit beside
    // the column for the finger), and a tall one whose two bottom points, though two of its
    // shrunken reaches apart, stand closer than a fingertip.
    Figure noSideways = stage_files::house();
    noSideways.sideways.clear();
    Figure tallSideways = stage_files::house();
    tallSideways.sideways = tallSideways.points;
    Figure crampedSideways = stage_files::house();
    crampedSideways.sideways = {{40, 40}, {100, 40}, {100, 500}, {40, 500}, {70, 600}};

    // Map heights are scaled by the window height over 640 and x is kept: at height 400, y 600
    // becomes 375.0 and y 100 becomes 62.5, the numbers in the texts below. The two-pieces figure
    // is a pair of triangles, so its points all have an even number of segments and only the
    // connection between the pieces is lacking.
    const struct {
        const char* rule;
        Figure figure;
        // A fragment looked for anywhere in the joined faults, since a figure may break further
        // rules besides the one it is meant for.
        const char* fault;
    } cases[] = {
        {"points apart", {{{60, 100}, {100, 100}, {160, 450}}, {{1, 2}, {2, 3}, {3, 1}}, {}, {}},
         "points 1 and 2 are 40.0 apart at height 400"},
        {"clearance", {{{60, 100}, {260, 100}, {160, 115}, {160, 450}},
                       {{1, 2}, {2, 4}, {4, 1}, {1, 3}, {3, 2}}, {}, {}},
         "segment 1-2 passes"},
        {"overlap", {{{60, 100}, {160, 100}, {260, 100}, {160, 450}},
                     {{1, 3}, {1, 2}, {2, 4}, {4, 3}}, {}, {}},
         "overlap"},
        {"left edge", {{{10, 100}, {260, 100}, {160, 450}}, {{1, 2}, {2, 3}, {3, 1}}, {}, {}},
         "point 1 at (10.0, 62.5) is closer than 25 to an edge at height 400"},
        {"heads-up band", {{{60, 100}, {260, 100}, {160, 600}}, {{1, 2}, {2, 3}, {3, 1}}, {}, {}},
         "point 3 at y 375.0 reaches into the heads-up band at height 400"},
        {"angle", {{{60, 100}, {260, 100}, {260, 135}, {160, 450}},
                   {{1, 2}, {1, 3}, {2, 4}, {3, 4}}, {}, {}},
         "segments 1-2 and 1-3 are only"},
        {"odd points", {{{60, 100}, {260, 100}, {260, 400}, {60, 400}},
                        {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}, {2, 4}}, {}, {}},
         "4 points have an odd number of segments (1, 2, 3, 4)"},
        {"two pieces", {{{40, 100}, {120, 100}, {80, 200}, {200, 300}, {280, 300}, {240, 450}},
                        {{1, 2}, {2, 3}, {3, 1}, {4, 5}, {5, 6}, {6, 4}}, {}, {}},
         "the segments fall into separate pieces"},
        {"spread", {{{100, 100}, {180, 100}, {140, 180}}, {{1, 2}, {2, 3}, {3, 1}}, {}, {}},
         "the figure spans only 80 of the width"},
        {"listed at one end", oneSided, "point 1 lists 0 segments to 4, but point 4 lists 1"},
        {"count", doubled, "point 1 lists 2 segments to 2: every count must be 1"},
        {"name", badName, "object 5 is named 'a', not a number from 1 to 5"},
        {"neighbour", strangeNeighbour, "point 5 lists neighbour '9', not another point"},
        {"itself", selfNeighbour, "point 5 lists neighbour '5', not another point"},
        {"sideways figure", noSideways, "the stage has no sideways figure that places every point"},
        {"sideways reach", tallSideways,
         "the finger's reach is 33.8 px on 960x540, 0.80 of its 42.2 px upright (at least 0.90)"},
        {"fingertip", crampedSideways, "points 1 and 2 are 40.4 dp apart on 960x540 (at least 48)"},
    };
    for (const auto& c : cases) {
        const StageVerdict verdict = verdictOf(c.figure);
        EXPECT_NE(joined(verdict.faults).find(c.fault), std::string::npos)
            << c.rule << ":\n" << joined(verdict.faults);
    }
}

TEST_F(StageChecksTest, FilesThatAreNoStageAreTold) {
    // The whole list is compared, so a file that cannot be read must give this one fault and
    // nothing that follows from it.
    EXPECT_EQ(verdictOf("this is not xml").faults,
              std::vector<std::string>{"the stage file cannot be read as a tile map"});
    EXPECT_EQ(verdictOf("<map width=\"20\" height=\"40\" tilewidth=\"32\" tileheight=\"32\">"
                        "<objectgroup name=\"points\"/></map>")
                  .faults,
              std::vector<std::string>{"the stage file has no point objects"});
    EXPECT_FALSE(checkStage(root(), 7).passes());   // no such file

    Figure crowd;
    // The bound is inclusive, which makes one point more than the limit. Rows of 300 give each
    // point its own place.
    for (int k = 0; k <= StageLimits::kMaxPoints; ++k) crowd.points.push_back({k % 300, k / 300});
    EXPECT_EQ(verdictOf(crowd).faults,
              std::vector<std::string>{"the stage file has " + std::to_string(StageLimits::kMaxPoints + 1) +
                                       " point objects; a stage may have at most " +
                                       std::to_string(StageLimits::kMaxPoints)});
}

TEST_F(StageChecksTest, AFaultIsToldOnceAtTheFirstHeightThatShowsIt) {
    // Points 1 and 5 are 72 apart on the map, so 72 * 400 / 640 = 45.0 at height 400, and points 2
    // and 3 are the one more like it. At height 427 both pairs are 48 apart and still too close,
    // but that must not add to the count.
    const StageVerdict verdict = verdictOf(stage_files::lowShoulders());
    EXPECT_EQ(verdict.faults, (std::vector<std::string>{
                                  "points 1 and 5 are 45.0 apart at height 400, and 1 more like it"}));
}

TEST_F(StageChecksTest, AStageAtTheLimitsIsToldInALinePerRule) {
    // The largest figure the loader takes, crowded: every point joined to the next few on both
    // sides, so that each geometry rule breaks many times over at every window.
    Figure crowd;
    // The division has to come out even, or the figure would hold fewer segments than kMaxSegments
    // and the count expected below would not be met.
    const int reach = StageLimits::kMaxSegments / StageLimits::kMaxPoints;
    for (int k = 0; k < StageLimits::kMaxPoints; ++k) {
        // Rows of ten, 25 apart across and 30 apart on the map's height: k = 12 lands at (90, 90).
        crowd.points.push_back({40 + k % 10 * 25, 60 + k / 10 * 30});
        // The remainder wraps the last points round to the first ones, and the + 1 turns an index
        // into a point number.
        for (int d = 1; d <= reach; ++d) crowd.segments.push_back({k + 1, (k + d) % StageLimits::kMaxPoints + 1});
    }
    const StageVerdict verdict = verdictOf(crowd);
    EXPECT_EQ(verdict.segments, StageLimits::kMaxSegments);
    // Order, wording and counts are compared exactly, so a change to the limits, to this layout or
    // to a rule's threshold changes the expected texts.
    EXPECT_EQ(verdict.faults,
              (std::vector<std::string>{
                  "the stage has no sideways figure that places every point (an object group "
                  "'sideways' with a point object for each point name)",
                  "points 1 and 2 are 25.0 apart at height 400, and 565 more like it",
                  "segment 1-2 passes 25.0 from point 3 at height 400, and 13167 more like it",
                  "segments 1-2 and 1-3 overlap at height 400, and 6689 more like it",
                  "segments 1-2 and 1-3 are only 0.0 degrees apart at height 400, and 7825 more like it",
                  "a touch on point 1 does not begin the stroke there at height 400",
                  "points 1 and 2 are 32.1 dp apart on 960x540 (at least 48), and 179 more like it"}));
}

TEST_F(StageChecksTest, TheReplayFindsThePointThatCatchesTheFinger) {
    // Point 3 sits beside segment 1-2: a finger dragged from 1 to 2 reaches it first.
    write(1, Figure{{{60, 100}, {260, 100}, {160, 115}, {160, 450}},
                    {{1, 2}, {2, 4}, {4, 1}, {1, 3}, {3, 2}}, {}, {}});
    const LoadedStage stage = loadStage(root(), 1, 480);
    const std::vector<int> stroke = solveStroke(stage.table());
    // Strokes hold indices from 0, while the messages number points from 1: this one visits points
    // 1, 2, 3, 1, 4, 2 and uses each of the five segments once. It is an ASSERT because the
    // message expected next depends on the stroke starting with 1-2.
    ASSERT_EQ(stroke, (std::vector<int>{0, 1, 2, 0, 3, 1}));
    EXPECT_EQ(replayStroke(stage.model, stroke), "tracing 1-2 takes point 3");
    EXPECT_EQ(replayStroke(stage.model, {}), "there is no stroke to trace");

    write(1, stage_files::house());
    const LoadedStage house = loadStage(root(), 1, 480);
    EXPECT_EQ(replayStroke(house.model, solveStroke(house.table())), "");
    // Indices 2 and 3 trace segment 3-4 alone, which leaves five of the house's six.
    EXPECT_EQ(replayStroke(house.model, {2, 3}), "the stroke leaves segments untraced");
}

TEST_F(StageChecksTest, SidewaysWindowsAreCheckedOnTheBoardsFit) {
    write(1, stage_files::house());
    for (engine::Size frame : stage_rules::kSidewaysPhoneFrames) {
        const LoadedStage stage = loadStage(root(), 1, stage_rules::visibleSizeOf(frame));
        // Without this, a window that took the upright placement could pass the rules below and
        // say nothing about the fitted board.
        EXPECT_TRUE(stage.placement.fitted) << frame.width << "x" << frame.height;
        stage_rules::FaultReport report;
        stage_rules::geometryFaults(stage, report);
        EXPECT_TRUE(report.empty()) << frame.width << "x" << frame.height;
        EXPECT_EQ(replayStroke(stage.model, solveStroke(stage.table())), "");
    }

    // On a fitted board the finger's reach shrinks with the figure, and so do the distances the
    // rules ask for: points 40 apart on the map are as much too close there.
    write(1, Figure{{{60, 100}, {100, 100}, {160, 450}}, {{1, 2}, {2, 3}, {3, 1}}, {}, {}});
    const LoadedStage close = loadStage(root(), 1, stage_rules::visibleSizeOf({960, 540}));
    stage_rules::FaultReport report;
    stage_rules::geometryFaults(close, report);
    // The report must hold a line before front() may be called on its lines.
    ASSERT_FALSE(report.empty());
    const std::string first = report.lines().front();
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the line begins with the text.
    EXPECT_EQ(first.rfind("points 1 and 2 are", 0), 0u) << first;
    EXPECT_NE(first.find(" apart on 480x270"), std::string::npos) << first;
}

}  // namespace
