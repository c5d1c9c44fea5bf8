// The runner's options for the automatic player and the tour: what they take, and the combinations
// that would quietly do something else than asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerOptions.h"

namespace {

using runner::parseOptions;

// A refused parse stops the test at ASSERT_TRUE and prints the parser's own message, so the fields
// below are read only from an accepted result.
TEST(PlayOptionsTest, AutoplayAndTourTakeTheUsualHeadlessOptions) {
    const auto autoplay = parseOptions({"--headless", "--autoplay", "--store", "s.txt", "--trace",
                                        "t.txt", "--size", "960x540", "--screenshots", "shots"});
    ASSERT_TRUE(autoplay.ok) << autoplay.error;
    EXPECT_TRUE(autoplay.options.autoplay);
    EXPECT_EQ(autoplay.options.screenshotDir, "shots");

    const auto tour = parseOptions({"--headless", "--tour", "out", "--size", "720x1280",
                                    "--resources", "res"});
    ASSERT_TRUE(tour.ok) << tour.error;
    // The two modes are told apart by separate fields: a tour fills tourDir and leaves the
    // autoplay flag off.
    EXPECT_FALSE(tour.options.autoplay);
    EXPECT_EQ(tour.options.tourDir, "out");
    // The width is the number before the x, so 720x1280 gives 720.
    EXPECT_EQ(tour.options.frameWidth, 720);
}

TEST(PlayOptionsTest, CombinationsThatCannotMeanWhatTheySayAreRefused) {
    const struct {
        std::vector<std::string> arguments;
        // Only a piece of the message, looked for anywhere in the parser's text: the wording
        // around it may change, this piece may not. The last row ends right after --tour, so
        // nothing is left to read as its value.
        std::string error;
    } cases[] = {
        {{"--autoplay"}, "--autoplay plays on its own: it needs --headless"},
        {{"--tour", "out"}, "--tour plays on its own: it needs --headless"},
        {{"--headless", "--autoplay", "--tour", "out"}, "--autoplay and --tour cannot be used together"},
        {{"--headless", "--autoplay", "--script", "s.txt"}, "it cannot be used with --script or --stage"},
        {{"--headless", "--tour", "out", "--stage", "3"}, "it cannot be used with --script or --stage"},
        {{"--headless", "--tour", "out", "--store", "s.txt"}, "--tour writes only its screenshots"},
        {{"--headless", "--tour", "out", "--trace", "t.txt"}, "--tour writes only its screenshots"},
        {{"--headless", "--tour", "out", "--screenshots", "d"}, "--tour writes only its screenshots"},
        {{"--headless", "--tour"}, "--tour needs a value"},
    };
    // Neither check stops the loop, so one run reports all the rows that fail.
    for (const auto& c : cases) {
        const auto outcome = parseOptions(c.arguments);
        EXPECT_FALSE(outcome.ok) << c.error;
        EXPECT_NE(outcome.error.find(c.error), std::string::npos)
            << "expected '" << c.error << "' in '" << outcome.error << "'";
    }
}

}  // namespace
