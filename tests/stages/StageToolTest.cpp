/*
 * Tests the rules for a whole set of stages and the command-line tool that reports on them. The
 * set rules get verdicts built in memory, with no stage files behind them, so one property at a
 * time can be altered. The tool is run in-process on files in a temporary folder, and its exit
 * code and two output streams are compared with what a user should see: 0 for success, 1 for a
 * stage that fails, 2 for a command that cannot be carried out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>

#include "StageFiles.h"
#include "StageSetRules.h"
#include "StageTool.h"

namespace {

using engine::Vec2;

// Segments here hold indices from 0 into shape, unlike the point numbers from 1 in a
// stage_files::Figure.
StageVerdict verdict(int stage, std::vector<Vec2> shape,
                     std::vector<stage_rules::Segment> segments) {
    StageVerdict v;
    v.stage = stage;
    // Both counts are taken before the vectors are moved from, after which their sizes could no
    // longer be relied on.
    v.points = static_cast<int>(shape.size());
    v.segments = static_cast<int>(segments.size());
    v.shape = std::move(shape);
    v.segmentList = std::move(segments);
    return v;
}

// A stage whose only use in a set is its number of segments: a fan of that many, with as many
// loose points as its stage number so that no two stages look alike.
StageVerdict withSegments(int stage, int segments) {
    std::vector<Vec2> shape{{0, 0}};
    std::vector<stage_rules::Segment> list;
    // Point 0 is the hub and each segment joins it to a point of its own. withSegments(3, 2) gives
    // 1 + 2 + 3 = 6 points and 2 segments.
    for (int k = 1; k <= segments; ++k) {
        shape.push_back({static_cast<float>(k), 10});
        list.push_back({0, k});
    }
    for (int k = 0; k < stage; ++k) shape.push_back({static_cast<float>(k), 20});
    return verdict(stage, shape, list);
}

TEST(StageSetRulesTest, AFigureMirroredOrTurnedIsTheSameFigure) {
    // A pole from point 0 through 1 to 2, with a loop over 1, 2 and 3. The mirrored copy maps x to
    // 90 - x and renumbers points 0, 1, 2, 3 as 1, 3, 2, 0.
    const StageVerdict flag = verdict(1, {{0, 0}, {0, 100}, {0, 160}, {90, 130}},
                                      {{0, 1}, {1, 2}, {2, 3}, {1, 3}});
    // Mirrored left to right, its points numbered in another order.
    const StageVerdict mirrored = verdict(2, {{0, 130}, {90, 0}, {90, 160}, {90, 100}},
                                          {{1, 3}, {2, 3}, {0, 2}, {0, 3}});
    // A quarter turn that takes (x, y) to (y, -x), so the flag's point at (90, 130) lands at (130,
    // -90).
    const StageVerdict turned = verdict(3, {{0, 0}, {100, 0}, {160, 0}, {130, -90}},
                                        {{0, 1}, {1, 2}, {2, 3}, {1, 3}});
    // One change each: here the points stay and segment 1-3 becomes 0-3, which makes a plain ring;
    // in the next, the segments stay and point 1 slides down the pole from 100 to 60.
    const StageVerdict otherSegments = verdict(4, flag.shape, {{0, 1}, {1, 2}, {2, 3}, {0, 3}});
    const StageVerdict otherPlaces = verdict(5, {{0, 0}, {0, 60}, {0, 160}, {90, 130}},
                                             flag.segmentList);
    EXPECT_TRUE(stage_set_rules::sameFigure(flag, mirrored));
    EXPECT_TRUE(stage_set_rules::sameFigure(flag, turned));
    EXPECT_FALSE(stage_set_rules::sameFigure(flag, otherSegments));
    EXPECT_FALSE(stage_set_rules::sameFigure(flag, otherPlaces));
}

// A set that keeps every rule: segments from 2 to 45, difficulty rising to the last stage, every
// stage but the first able to fail, every other stage with two odd points, and the last thirty
// spread over eight families.
std::vector<StageVerdict> goodSet() {
    const char* const families[] = {"grid", "lattice", "ring", "wheel",
                                    "star", "nested",  "",     "woven"};
    std::vector<StageVerdict> stages;
    for (int n = 1; n <= 100; ++n) {
        // Integer arithmetic, multiplied before it is divided: stage 1 gets 2 segments, stage 50
        // gets 2 + 2107 / 99 = 23 and stage 100 gets 45.
        StageVerdict v = withSegments(n, 2 + (n - 1) * 43 / 99);
        v.difficulty = {0.8 * (n - 1) / 99, n > 1};
        // Stages 51 to 100 hold 25 even numbers, exactly the half that is asked for, so taking the
        // two odd points from one stage is enough to break the rule.
        v.oddPoints = n % 2 == 0 ? 2 : 0;
        // Stages 72, 80, 88 and 96 are the four 'grid' ones, already the most a family may have;
        // giving stage 71 that family makes five.
        if (n >= 71) v.family = families[n % 8];
        stages.push_back(std::move(v));
    }
    return stages;
}

TEST(StageSetRulesTest, DifficultyRisesOverAHundredStages) {
    EXPECT_EQ(stage_set_rules::setFaults(goodSet()), std::vector<std::string>{});

    // Each change spoils a good set in one respect, and stage n sits at index n - 1. With a fail
    // chance of 0.755, stage 100 drops below stages 95 to 99, which run from about 0.760 to 0.792,
    // and so comes sixth.
    const struct {
        const char* fault;
        std::function<void(std::vector<StageVerdict>&)> change;
    } cases[] = {
        {"stage 61 is missing", [](auto& s) { s.erase(s.begin() + 60); }},
        {"stage 1 has 5 segments, not 2 or 3", [](auto& s) { s[0] = withSegments(1, 5); }},
        {"stage 100 has 30 segments, not about 45",
         [](auto& s) { s[99] = withSegments(100, 30), s[99].difficulty = {0.9, true}; }},
        {"difficulty rises too little with the stage number: Spearman -1.000, at least 0.90 wanted",
         [](auto& s) {
             for (StageVerdict& v : s) v.difficulty.failChance = 1.0 - v.stage / 100.0;
         }},
        {"no stroke from a valid start gets stuck in stage 20, 30: from stage 11 on, every stage "
         "can be failed",
         [](auto& s) { s[19].difficulty.canFail = s[29].difficulty.canFail = false; }},
        {"5 stages are harder than stage 100, which must be among the 5 hardest",
         [](auto& s) { s[99].difficulty.failChance = 0.755; }},
        {"only 24 of the 50 stages from 51 on have two points with an odd number of segments; at "
         "least half must",
         [](auto& s) { s[51].oddPoints = 0; }},
        {"the family 'grid' comes 5 times from stage 71 on (71, 72, 80, 88, 96); at most 4",
         [](auto& s) { s[70].family = "grid"; }},
    };
    for (const auto& c : cases) {
        // A fresh set for each case keeps one change from leaking into the next.
        std::vector<StageVerdict> stages = goodSet();
        c.change(stages);
        const std::vector<std::string> faults = stage_set_rules::setFaults(stages);
        // The fault must match a whole line, but other faults may stand beside it, since one
        // change can break several rules.
        EXPECT_TRUE(std::set<std::string>(faults.begin(), faults.end()).count(c.fault))
            << c.fault << "\n  told: " << ::testing::PrintToString(faults);
    }
}

// The values 0, 0, 1, 1 take the ranks 1.5, 1.5, 3.5, 3.5, which against 1 to 4 gives 4 / sqrt(5 *
// 4) = 0.894427. Where one side is all ties, or there is a single pair, the ranks have no spread
// to divide by and the result must be 0.
TEST(StageSetRulesTest, RankCorrelationSharesTheRankOfTiedValues) {
    const struct {
        std::vector<double> a, b;
        double correlation;
    } cases[] = {
        {{1, 2, 3, 4}, {10, 20, 30, 40}, 1.0},
        {{1, 2, 3, 4}, {4, 3, 2, 1}, -1.0},
        {{1, 2, 3, 4}, {0, 0, 1, 1}, 0.894427},
        {{1, 2, 3, 4}, {5, 5, 5, 5}, 0.0},
        {{1}, {1}, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(stage_set_rules::rankCorrelation(c.a, c.b), c.correlation, 1e-6);
    }
}

class StageToolTest : public stage_files::StageFolder {
protected:
    int run(std::vector<std::string> args) {
        // The program name takes the place of argv[0]. It goes in before the pointers are
        // gathered, because an insertion may move the strings they point into.
        args.insert(args.begin(), "stages");
        std::vector<const char*> argv;
        for (const std::string& arg : args) argv.push_back(arg.c_str());
        // Both streams are emptied, so what a test reads afterwards comes from the latest run
        // alone.
        out_.str("");
        err_.str("");
        // The temporary maps folder is passed along as well, which lets "check" work in these
        // tests without naming a folder.
        return stage_tool::run(static_cast<int>(argv.size()), argv.data(), maps().string(), out_,
                               err_);
    }
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(StageToolTest, DumpShowsThePointsAsTheGameLoadsThem) {
    const std::string file = write(1, stage_files::house()).string();
    ASSERT_EQ(run({"dump", file}), 0) << err_.str();
    EXPECT_NE(out_.str().find("at visible height 480: 5 points"), std::string::npos);
    // Point 5 is at map height 450, which gives 450 * 480 / 640 = 337.5 here; at height 720 it is
    // 506.25, printed as 506.2.
    EXPECT_NE(out_.str().find("     5  \"5\"     160.0   337.5  4,1 3,1\n"), std::string::npos)
        << out_.str();
    ASSERT_EQ(run({"dump", file, "--visible-height", "720"}), 0);
    EXPECT_NE(out_.str().find("     5  \"5\"     160.0   506.2  4,1 3,1\n"), std::string::npos)
        << out_.str();
}

TEST_F(StageToolTest, SolvePrintsAStrokeThatTracesEverySegmentOnce) {
    const std::string file = write(4, stage_files::house()).string();
    ASSERT_EQ(run({"solve", file}), 0) << err_.str();
    std::istringstream numbers(out_.str());
    std::vector<int> stroke;
    for (int n; numbers >> n;) stroke.push_back(n);
    // A multiset keeps repeats, so a segment traced twice would show up as an extra entry. Each
    // pair is stored smaller number first, because the direction of tracing does not matter.
    std::multiset<std::pair<int, int>> traced;
    for (size_t k = 1; k < stroke.size(); ++k) {
        traced.insert({std::min(stroke[k - 1], stroke[k]), std::max(stroke[k - 1], stroke[k])});
    }
    EXPECT_EQ(traced, (std::multiset<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 4}, {1, 4}, {4, 5},
                                                          {3, 5}}));

    // A square with both diagonals: its four corners have three segments each, too many odd points
    // for one stroke.
    const stage_files::Figure square{{{60, 100}, {260, 100}, {260, 400}, {60, 400}},
                                     {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}, {2, 4}}, {}, {}};
    EXPECT_EQ(run({"solve", write(5, square).string()}), 1);
    EXPECT_NE(err_.str().find("4 points have an odd number"), std::string::npos) << err_.str();
}

TEST_F(StageToolTest, CheckReportsEveryStageAndFailsOnAnyFault) {
    std::string titled = stage_files::tmx(stage_files::house());
    // Replacing a length of 0 inserts the title in front of the first object group and removes
    // nothing.
    titled.replace(titled.find(" <objectgroup"), 0,
                   " <properties>\n  <property name=\"title\" value=\"House\"/>\n </properties>\n");
    write(1, titled);
    write(2, stage_files::lowShoulders());
    stage_files::Figure tallSideways = stage_files::house();
    tallSideways.sideways = tallSideways.points;
    write(3, tallSideways);
    EXPECT_EQ(run({"check"}), 1);
    const std::string report = out_.str();
    EXPECT_NE(report.find("    1       5         6    2   0.0%*  ok     House\n"),
              std::string::npos)
        << report;
    // The row and its fault are searched as one text, which also proves that the fault stands
    // directly under its own stage.
    EXPECT_NE(report.find("    2       5         5    0   0.0%*  FAILS\n"
                          "       points 1 and 5 are 45.0 apart at height 400, and 1 more like it\n"),
              std::string::npos)
        << report;
    // Too small a fit sideways for the finger, told on the first sideways phone.
    EXPECT_NE(report.find("    3       5         6    2   0.0%*  FAILS\n"
                          "       the finger's reach is 33.8 px on 960x540, 0.80 of its 42.2 px "
                          "upright (at least 0.90)\n"),
              std::string::npos)
        << report;
    // The least reach and the closest points sideways, over the stages that are read: the
    // house's broad sideways figure and the tall one.
    EXPECT_NE(report.find("sideways on 960x540: the finger's reach at least 0.80 of upright "
                          "(stage 3), points at least "),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("set: the game plays stages 1 to 100; the last stage here is 3\n"),
              std::string::npos);
    EXPECT_NE(report.find("(* no stroke from a valid start gets stuck)\n"
                          "difficulty (the random player's chance of getting stuck): Spearman"),
              std::string::npos);
    EXPECT_NE(report.find("2 of 3 stages fail"), std::string::npos);
}

// Exit code 2 keeps a command that could not be carried out apart from the 1 that reports a fault
// in a stage.
TEST_F(StageToolTest, BadCommandLinesAndMissingFilesExitWithTwo) {
    EXPECT_EQ(run({}), 2);
    EXPECT_NE(err_.str().find("usage: stages check [DIR]"), std::string::npos);
    EXPECT_EQ(run({"check", (maps() / "nowhere").string()}), 2);
    EXPECT_NE(err_.str().find("no folder"), std::string::npos);
    EXPECT_EQ(run({"solve", (maps() / "nothing.tmx").string()}), 2);
    EXPECT_EQ(run({"dump", "x.tmx", "--visible-height", "tall"}), 2);
    EXPECT_EQ(run({"dump", "x.tmx", "--height", "600"}), 2);
    EXPECT_EQ(run({"frobnicate"}), 2);
}

}  // namespace
