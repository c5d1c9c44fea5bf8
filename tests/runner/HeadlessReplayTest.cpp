// The runner as a program: a committed script replayed headless gives the trace and screenshots it
// should, the same ones every time; options and scripts that are wrong stop it with a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/Pixels.h"
#include "support/RunnerProcess.h"
#include "support/RunnerTest.h"

namespace {

namespace fs = std::filesystem;

// Starts the runner as a separate process and judges it from outside, by its exit code, error
// text, trace file and screenshots. A test writes or picks a script and hands it to replay, which
// turns a short name into the trace and store paths inside the scratch folder; traceOf and
// parseTrace then turn that trace into pairs of time and event. Runs given the same name share
// those files, so runs that are to be compared need names of their own. The exit code is asserted
// before the trace is read, so a failed run is reported with its own error text.
const std::string kScripts = RUNNER_SCRIPTS;

struct TraceLine {
    double time;
    // The rest of the line with its spacing kept, since the indent of a dump line shows its depth
    // in the tree.
    std::string event;
};

// Splits at the first space only: "0.500 dump   TitleLayer" gives 0.5 and "dump   TitleLayer". A
// line that does not begin with a number makes std::stod throw, which fails the test.
std::vector<TraceLine> parseTrace(const std::vector<std::string>& lines) {
    std::vector<TraceLine> parsed;
    for (const std::string& line : lines) {
        const size_t space = line.find(' ');
        parsed.push_back({std::stod(line.substr(0, space)), line.substr(space + 1)});
    }
    return parsed;
}

class HeadlessReplayTest : public runner_test::RunnerTest {
protected:
    // The pieces are joined without quotes, so extra may carry several options at once, and a path
    // must not contain spaces.
    runner_test::ProcessResult replay(const std::string& script, const std::string& name,
                                      const std::string& extra = "") {
        return runner_test::runShell("RUNNER --headless --script " + script + " --trace " +
                                         (scratch / (name + ".trace")).string() + " --store " +
                                         (scratch / (name + ".store")).string() + " " + extra,
                                     scratch);
    }
    std::vector<TraceLine> traceOf(const std::string& name) {
        return parseTrace(readLines(scratch / (name + ".trace")));
    }
    // The event must match in full, while the time gets a tiny tolerance because it was parsed
    // from decimal text.
    static bool has(const std::vector<TraceLine>& trace, double time, const std::string& event) {
        return std::any_of(trace.begin(), trace.end(), [&](const TraceLine& line) {
            return line.event == event && std::abs(line.time - time) < 1e-9;
        });
    }
};

TEST_F(HeadlessReplayTest, TheCommittedScriptLeavesItsTraceAndScreenshots) {
    const fs::path shots = scratch / "shots";
    const auto run = replay(kScripts + "/front_screens.txt", "first",
                            "--screenshots " + shots.string());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto trace = traceOf("first");
    ASSERT_FALSE(trace.empty());

    EXPECT_TRUE(has(trace, 0.0, "scene TitleLayer"));
    // `dump` at 0.5 s: the scene first, its layer indented under it.
    auto dump = std::find_if(trace.begin(), trace.end(),
                             [](const TraceLine& l) { return l.event.rfind("dump ", 0) == 0; });
    // Asserted rather than expected, because the lines below dereference the iterator.
    ASSERT_NE(dump, trace.end());
    EXPECT_EQ(dump->time, 0.5);
    // rfind with position 0 can match only at the start of the text, so this is a prefix test.
    EXPECT_EQ(dump->event.rfind("dump engine::Scene tag=-1 z=0", 0), 0u) << dump->event;
    // Of the three spaces, one separates the word and two are the indent of a node one level below
    // the scene.
    EXPECT_EQ((dump + 1)->event.rfind("dump   TitleLayer ", 0), 0u) << (dump + 1)->event;
    // tap-node on the start button.
    EXPECT_TRUE(has(trace, 0.5, "scene SelectStageLayer"));
    // Five seconds in the background pass no time: the return is at 1.5 s.
    EXPECT_TRUE(has(trace, 1.5, "host reportFlurryWithEvent \"WillEnterForeground\""));
    // quit ends the run before the last wait; times never go back.
    for (size_t i = 1; i < trace.size(); ++i) EXPECT_GE(trace[i].time, trace[i - 1].time);
    EXPECT_LE(trace.back().time, 2.75);

    int width = 0, height = 0;
    // Both loads write into the same width and height, so the title's are checked before the
    // second load replaces them. The run gave no --size, so this is the default frame.
    const auto title = runner_test::loadPixels(shots / "title.png", width, height);
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    const auto select = runner_test::loadPixels(shots / "select.png", width, height);
    ASSERT_EQ(title.size(), 540u * 960u);
    // Equal sizes keep select[i] in range in the loop below.
    ASSERT_EQ(select.size(), title.size());
    EXPECT_GT(std::set<Uint32>(title.begin(), title.end()).size(), 100u) << "a blank title";
    size_t differing = 0;
    for (size_t i = 0; i < title.size(); ++i) differing += title[i] != select[i];
    // A twentieth of 518400 pixels is 25920, so a small change such as a blinking label is not
    // enough to pass.
    EXPECT_GT(differing, title.size() / 20) << "the stage select looks like the title";

    // The simulated clock makes the replay exact: a second run writes the very same trace.
    ASSERT_EQ(replay(kScripts + "/front_screens.txt", "second", "--screenshots " + shots.string())
                  .exitCode,
              0);
    // The second run had its own store, so nothing the first one saved could alter it. Lines are
    // compared as text, with no tolerance for time.
    EXPECT_EQ(readLines(scratch / "first.trace"), readLines(scratch / "second.trace"));
}

TEST_F(HeadlessReplayTest, StageOptionOpensTheGameInLandscape) {
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the runner reads it.
    std::ofstream(scratch / "dump.txt") << "wait 0.1\ndump\n";
    const auto run = replay((scratch / "dump.txt").string(), "stage", "--stage 3 --size 960x540");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto trace = traceOf("stage");
    EXPECT_TRUE(has(trace, 0.0, "scene TitleLayer"));
    EXPECT_TRUE(has(trace, 0.0, "scene GameScene"));
    // Half of the 960x540 frame on each side.
    EXPECT_TRUE(has(trace, 0.0, "host setWindowSize 480 270"));
    EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [](const TraceLine& l) {
        return l.event.rfind("dump   GameScene ", 0) == 0;
    }));
}

TEST_F(HeadlessReplayTest, MistakesStopTheRunWithTheirLine) {
    std::ofstream(scratch / "typo.txt") << "# a typo on line 3\nwait 1\njump 3\n";
    // Here #0 picks a child by index and 99 by tag. The script parses well; the mistake shows only
    // when the command meets the running scene.
    std::ofstream(scratch / "missing_node.txt") << "wait 0.1\ntap-node #0/99\nwait 1\n";
    // Two bytes plus three per step: 99999 steps give 299999, still under the limit, so one more
    // makes the 300002 bytes named in the message.
    std::string longPath = "#0";
    while (longPath.size() < 300000) longPath += "/#0";
    std::ofstream(scratch / "long_path.txt") << "wait 0.1\ntap-node " << longPath << "\n";
    std::ofstream(scratch / "no_folder.txt") << "wait 0.1\n\nscreenshot title\n";
    const struct {
        std::string script;
        int exitCode;
        std::string message;
    } cases[] = {
        {(scratch / "typo.txt").string(), 1, "typo.txt:3: unknown command 'jump'"},
        {(scratch / "missing_node.txt").string(), 1,
         "missing_node.txt:2: tap-node '#0/99': no child 99 under TitleLayer"},
        {(scratch / "long_path.txt").string(), 1,
         "long_path.txt:2: tap-node '#0/#0/#0/#0/#0/#0/#0/#0/#0/#0/#0/#0/#0/#'... (300002 bytes): no child #0 under"},
        {(scratch / "no_folder.txt").string(), 1, "no_folder.txt:3: screenshot needs a folder"},
        {(scratch / "absent.txt").string(), 1, "cannot read the script"},
    };
    // Every case replays under one name, so a trace left by one of them may still be there after
    // the loop.
    for (const auto& c : cases) {
        const auto run = replay(c.script, "case");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.script;
        EXPECT_NE(run.errors.find(c.message), std::string::npos)
            << "'" << run.errors << "' lacks '" << c.message << "'";
    }
    // A script that cannot be read is refused before the game starts: no trace at all.
    fs::remove(scratch / "case.trace");
    replay((scratch / "typo.txt").string(), "case");
    EXPECT_FALSE(fs::exists(scratch / "case.trace"));

    // Called without replay, so that the misspelt option is the only mistake. Exit code 2 marks a
    // bad command line, where a bad script gives 1.
    const auto unknown = runner_test::runShell("RUNNER --headless --sise 10x10", scratch);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.errors, "strokelander: unknown option '--sise' (see --help)\n");
}

}  // namespace
