// The runner's command line: what each option sets, and the message for each mistake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerOptions.h"

namespace {

using runner::parseOptions;

// Hands argument lists to parseOptions, without the program name, and checks the result it
// returns: a flag for success, the filled options, or an error text. No runner is started, so
// these tests cover the reading of options and the rules on combining them, not what the options
// do later. Valid lists are split over several calls because some options exclude each other, and
// a table holds the lists that must be refused. The help and version texts are checked as plain
// strings.
TEST(RunnerOptions, DefaultsAreAPortraitPhoneWindowFromTheTitle) {
    const auto parsed = parseOptions({});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_FALSE(parsed.options.headless);
    EXPECT_EQ(parsed.options.frameWidth, 540);
    EXPECT_EQ(parsed.options.frameHeight, 960);
    // Zero stands for no stage chosen. It cannot come from the command line, where --stage takes 1
    // to 100.
    EXPECT_EQ(parsed.options.stage, 0);
    // An empty path means the option was not given; an empty value on the command line is refused,
    // so the two cannot be confused.
    EXPECT_TRUE(parsed.options.storeFile.empty());
    EXPECT_TRUE(parsed.options.resourceRoot.empty());
}

TEST(RunnerOptions, EveryOptionIsRead) {
    const auto parsed =
        parseOptions({"--headless", "--script", "a.txt", "--trace", "t.txt", "--store", "s.txt",
                      "--resources", "/res", "--size", "960x540", "--screenshots", "shots",
                      "--stage", "100"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const runner::RunnerOptions& options = parsed.options;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.scriptFile, "a.txt");
    EXPECT_EQ(options.traceFile, "t.txt");
    EXPECT_EQ(options.storeFile, "s.txt");
    EXPECT_EQ(options.resourceRoot, "/res");
    EXPECT_EQ(options.frameWidth, 960);
    EXPECT_EQ(options.frameHeight, 540);
    EXPECT_EQ(options.screenshotDir, "shots");
    // The highest stage accepted; 101 is among the mistakes below.
    EXPECT_EQ(options.stage, 100);

    // Recording needs a list of its own, since it is refused together with --headless or --script.
    const auto recording = parseOptions({"--record", "live.txt"});
    ASSERT_TRUE(recording.ok) << recording.error;
    EXPECT_EQ(recording.options.recordFile, "live.txt");
    EXPECT_TRUE(parseOptions({"--help"}).options.helpRequested);

    // The automatic player needs --headless and may be joined with a store, a trace and
    // screenshots, but not with a script or a stage.
    const auto autoplay = parseOptions({"--headless", "--autoplay", "--store", "s.txt", "--trace",
                                        "t.txt", "--size", "960x540", "--screenshots", "shots"});
    ASSERT_TRUE(autoplay.ok) << autoplay.error;
    EXPECT_TRUE(autoplay.options.autoplay);
    EXPECT_EQ(autoplay.options.screenshotDir, "shots");

    // The tour takes its output folder as its value. Size and resources may go with it, while
    // --store, --trace and --screenshots are refused.
    const auto tour = parseOptions({"--headless", "--tour", "out", "--size", "720x1280",
                                    "--resources", "res"});
    ASSERT_TRUE(tour.ok) << tour.error;
    // The two modes exclude each other, so asking for the tour must not switch on the automatic
    // player as well.
    EXPECT_FALSE(tour.options.autoplay);
    EXPECT_EQ(tour.options.tourDir, "out");
    EXPECT_EQ(tour.options.frameWidth, 720);

    EXPECT_TRUE(parseOptions({"--version"}).options.versionRequested);
    EXPECT_TRUE(parseOptions({"--verbose"}).options.verbose);
    EXPECT_FALSE(parseOptions({}).options.verbose);
}

TEST(RunnerOptions, HelpNamesTheProgramByItsOwnNameAndListsTheKeys) {
    // The argument is a full path, as a program may receive for its own name; only the part after
    // the last slash may appear in the text.
    const std::string help = runner::usageText("/home/someone/build/release/host/desktop/strokelander");
    EXPECT_EQ(help.rfind("usage: strokelander [options]\n", 0), 0u) << help;
    EXPECT_EQ(help.find("/home/someone"), std::string::npos) << help;
    // The spaces after R tie the match to the key column, as a bare R could be found inside some
    // other word.
    for (const char* key : {"Escape", "Enter", "P, Space", "U, Backspace", "R  ", "F11"}) {
        EXPECT_NE(help.find(key), std::string::npos) << key;
    }
    EXPECT_EQ(runner::versionText().rfind("strokelander ", 0), 0u);
}

TEST(RunnerOptions, MistakesAreNamed) {
    // Each message is a fragment of the expected error. The lists probe both sides of a limit, as
    // with stages 0 and 101, and numbers with something left over, such as "2b" or "540x960x2",
    // which must be refused whole rather than read up to the first bad character.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--headles"}, "unknown option '--headles'"},
        {{"headless"}, "unknown option 'headless'"},
        {{"--script"}, "--script needs a value"},
        {{"--trace", ""}, "--trace needs a value"},
        {{"--size", "540"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "x960"}, "--size wants"},
        {{"--size", "540x"}, "--size wants"},
        {{"--size", "540x960x2"}, "--size wants"},
        {{"--size", "0x960"}, "--size wants"},
        {{"--size", "-540x960"}, "--size wants"},
        {{"--size", "99999x960"}, "--size wants"},
        {{"--stage", "0"}, "--stage wants a stage number from 1 to 100, not '0'"},
        {{"--stage", "101"}, "from 1 to 100, not '101'"},
        {{"--stage", "-3"}, "--stage wants"},
        {{"--stage", "2b"}, "--stage wants"},
        {{"--headless", "--record", "r.txt"}, "cannot be used with --headless"},
        {{"--record", "r.txt", "--script", "s.txt"}, "--record and --script"},
        // The automatic player and the tour: combinations that would quietly do something else.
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
    for (const auto& c : cases) {
        const auto parsed = parseOptions(c.arguments);
        // The arguments are not printed on failure, so the expected message serves to identify the
        // case.
        EXPECT_FALSE(parsed.ok) << c.message;
        EXPECT_NE(parsed.error.find(c.message), std::string::npos)
            << "'" << parsed.error << "' lacks '" << c.message << "'";
    }
}

}  // namespace
