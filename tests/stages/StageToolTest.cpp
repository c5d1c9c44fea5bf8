#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "StageFiles.h"
#include "StageSetRules.h"
#include "StageTool.h"

namespace {

using engine::Vec2;

StageVerdict verdict(int stage, std::vector<Vec2> shape, std::vector<stage_rules::Segment> segments) {
    StageVerdict v;
    v.stage = stage;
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
    for (int k = 1; k <= segments; ++k) {
        shape.push_back({static_cast<float>(k), 10});
        list.push_back({0, k});
    }
    for (int k = 0; k < stage; ++k) shape.push_back({static_cast<float>(k), 20});
    return verdict(stage, shape, list);
}

TEST(StageSetRulesTest, AFigureMirroredOrTurnedIsTheSameFigure) {
    const StageVerdict flag = verdict(1, {{0, 0}, {0, 100}, {0, 160}, {90, 130}},
                                      {{0, 1}, {1, 2}, {2, 3}, {1, 3}});
    // Mirrored left to right, its points numbered in another order.
    const StageVerdict mirrored = verdict(2, {{0, 130}, {90, 0}, {90, 160}, {90, 100}},
                                          {{1, 3}, {2, 3}, {0, 2}, {0, 3}});
    const StageVerdict turned = verdict(3, {{0, 0}, {100, 0}, {160, 0}, {130, -90}},
                                        {{0, 1}, {1, 2}, {2, 3}, {1, 3}});
    const StageVerdict otherSegments = verdict(4, flag.shape, {{0, 1}, {1, 2}, {2, 3}, {0, 3}});
    const StageVerdict otherPlaces = verdict(5, {{0, 0}, {0, 60}, {0, 160}, {90, 130}},
                                             flag.segmentList);
    EXPECT_TRUE(stage_set_rules::sameFigure(flag, mirrored));
    EXPECT_TRUE(stage_set_rules::sameFigure(flag, turned));
    EXPECT_FALSE(stage_set_rules::sameFigure(flag, otherSegments));
    EXPECT_FALSE(stage_set_rules::sameFigure(flag, otherPlaces));
}

TEST(StageSetRulesTest, DifficultyRisesOverAHundredStages) {
    std::vector<StageVerdict> stages;
    for (int n = 1; n <= 100; ++n) stages.push_back(withSegments(n, 2 + (n - 1) * 43 / 99));
    EXPECT_EQ(stage_set_rules::setFaults(stages), std::vector<std::string>{});

    std::vector<StageVerdict> broken = stages;
    broken[0] = withSegments(1, 5);
    broken[40] = withSegments(41, 10);
    broken.back() = withSegments(100, 30);
    broken.erase(broken.begin() + 60);
    const std::vector<std::string> faults = stage_set_rules::setFaults(broken);
    const std::set<std::string> told(faults.begin(), faults.end());
    EXPECT_TRUE(told.count("stage 61 is missing"));
    EXPECT_TRUE(told.count("stage 1 has 5 segments, not 2 or 3"));
    EXPECT_TRUE(told.count("stage 41 has 10 segments after 18"));
    EXPECT_TRUE(told.count("stage 100 has 30 segments, not about 45"));

    std::vector<StageVerdict> flat;
    for (int n = 1; n <= 100; ++n) flat.push_back(withSegments(n, n == 1 ? 3 : 10));
    flat.back() = withSegments(100, 45);
    const std::vector<std::string> flatFaults = stage_set_rules::setFaults(flat);
    EXPECT_TRUE(std::set<std::string>(flatFaults.begin(), flatFaults.end())
                    .count("stages 21-30 have no more segments on average than the ten before"));
}

class StageToolTest : public stage_files::StageFolder {
protected:
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), "stages");
        std::vector<const char*> argv;
        for (const std::string& arg : args) argv.push_back(arg.c_str());
        out_.str("");
        err_.str("");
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
    std::multiset<std::pair<int, int>> traced;
    for (size_t k = 1; k < stroke.size(); ++k) {
        traced.insert({std::min(stroke[k - 1], stroke[k]), std::max(stroke[k - 1], stroke[k])});
    }
    EXPECT_EQ(traced, (std::multiset<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 4}, {1, 4}, {4, 5},
                                                          {3, 5}}));

    const stage_files::Figure square{{{60, 100}, {260, 100}, {260, 400}, {60, 400}},
                                     {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}, {2, 4}}, {}, {}};
    EXPECT_EQ(run({"solve", write(5, square).string()}), 1);
    EXPECT_NE(err_.str().find("4 points have an odd number"), std::string::npos) << err_.str();
}

TEST_F(StageToolTest, CheckReportsEveryStageAndFailsOnAnyFault) {
    write(1, stage_files::house());
    write(2, stage_files::lowShoulders());
    EXPECT_EQ(run({"check"}), 1);
    const std::string report = out_.str();
    EXPECT_NE(report.find("    1       5         6    2  ok\n"), std::string::npos) << report;
    EXPECT_NE(report.find("    2       5         5    0  FAILS\n"
                          "       points 1 and 5 are 45.0 apart at height 480\n"
                          "       points 2 and 3 are 45.0 apart at height 480\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("set: the game plays stages 1 to 100; the last stage here is 2\n"),
              std::string::npos);
    EXPECT_NE(report.find("1 of 2 stages fail"), std::string::npos);
}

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
