#include <gtest/gtest.h>

#include <cmath>

#include "StageDifficulty.h"

namespace {

using stage_difficulty::Difficulty;
using stage_difficulty::measure;
using Segments = std::vector<stage_rules::Segment>;

TEST(StageDifficultyTest, TheRandomPlayerFailsWhereALineCutsOffPartOfTheFigure) {
    const struct {
        const char* figure;
        int points;
        Segments segments;
        double failChance;   // exact, or -1 for "somewhere between 0 and 1"
        bool canFail;
    } cases[] = {
        {"a ring never fails", 5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 4}}, 0.0, false},
        {"a path never fails", 4, {{0, 1}, {1, 2}, {2, 3}}, 0.0, false},
        // A flag: a pole 0-1 with a loop 1-2-3. From the pole's foot every stroke clears it; from
        // the pole's top, one choice in three runs down the pole first and strands the loop.
        {"a flag fails one stroke in six", 4, {{0, 1}, {1, 2}, {2, 3}, {1, 3}}, 1.0 / 6, true},
        // Two triangles that meet at point 2: leaving a triangle early strands it.
        {"a bow tie can fail", 5, {{0, 1}, {1, 2}, {0, 2}, {2, 3}, {3, 4}, {2, 4}}, -1, true},
        {"four odd points always fail", 4, {{0, 1}, {2, 3}}, 1.0, true},
    };
    for (const auto& c : cases) {
        const Difficulty difficulty = measure(c.points, c.segments);
        EXPECT_EQ(difficulty.canFail, c.canFail) << c.figure;
        if (c.failChance >= 0) {
            EXPECT_NEAR(difficulty.failChance, c.failChance, 0.01) << c.figure;
        } else {
            EXPECT_GT(difficulty.failChance, 0.05) << c.figure;
            EXPECT_LT(difficulty.failChance, 0.95) << c.figure;
        }
    }
}

TEST(StageDifficultyTest, AFigureKeepsItsDifficultyFromRunToRun) {
    // Two triangles that meet at point 2, and a tail on point 4: one start of two odd points.
    const Segments figure = {{0, 1}, {1, 2}, {0, 2}, {2, 3}, {3, 4}, {2, 4}, {4, 5}};
    // The count of this build's strokes that get stuck, as every run must find it: measuring twice
    // in one process could not tell a generator seeded afresh on each run.
    EXPECT_EQ(std::lround(measure(6, figure).failChance * stage_difficulty::kRandomStrokes), 8894);
}

}  // namespace
