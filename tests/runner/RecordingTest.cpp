// The runner's two writers: the trace file with its simulated time, and the live recording that
// must replay frame for frame.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "InputRecorder.h"
#include "Script.h"
#include "TraceWriter.h"
#include "engine/core/Director.h"
#include "engine/core/Trace.h"
#include "support/RunnerTest.h"

namespace {

// Drives the trace writer and the input recorder directly, then reads their files back. The writer
// receives the lines the engine emits and stamps them with the time that stepped frames have added
// up; the recorder is told the frame of each input and writes the gaps between them as waits in
// seconds. Parsing the recording again must give the same gaps in frames. Each object lives in an
// inner scope so that its file is finished before it is read.
class RecordingTest : public runner_test::RunnerTest {};

TEST_F(RecordingTest, TraceLinesCarryTheSimulatedTime) {
    const auto path = scratch / "trace.txt";
    {
        std::string error;
        auto writer = runner::TraceWriter::open(path.string(), error);
        ASSERT_TRUE(writer) << error;
        engine::trace::emit("scene TitleLayer");
        // Thirty frames of a sixtieth make half a second, hence the 0.500 on the next line
        // emitted.
        for (int i = 0; i < 30; ++i) engine::Director::getInstance()->stepFrame(1.0f / 60);
        engine::trace::emit("music play BGM_Title.mp3");
    }
    // Once the writer is gone, lines no longer reach the file.
    engine::trace::emit("host late");
    EXPECT_EQ(readLines(path),
              (std::vector<std::string>{"0.000 scene TitleLayer", "0.500 music play BGM_Title.mp3"}));

    std::string error;
    // The writer does not create missing folders, so this open must fail and say why.
    EXPECT_FALSE(runner::TraceWriter::open((scratch / "no" / "such" / "trace.txt").string(), error));
    EXPECT_NE(error.find("cannot write the trace"), std::string::npos) << error;
}

TEST_F(RecordingTest, ARecordingReadsBackAsTheSameInputOnTheSameFrames) {
    const auto path = scratch / "live.txt";
    {
        std::string error;
        auto recorder = runner::InputRecorder::open(path.string(), "recorded for a test", error);
        ASSERT_TRUE(recorder) << error;
        // Frames count from 0, so a first touch on frame 7 is preceded by a wait of 7/60 = 0.1167
        // seconds. The move on the same frame gets no wait.
        recorder->touch("down", {10.25f, 20}, 7);
        recorder->touch("move", {11, 21}, 7);
        recorder->touch("up", {12, 22.5f}, 8);
        recorder->command("key back", 100);
        recorder->command("background", 161);
        // The last gap, 400 - 161 = 239 frames, becomes a wait of 3.9833 before the closing quit,
        // so the replay lasts as long as the session did.
        recorder->finish(400);
    }
    const std::vector<std::string> expected = {
        "# recorded for a test", "wait 0.1167",      "down 10.250 20.000", "move 11.000 21.000",
        "wait 0.0167",           "up 12.000 22.500", "wait 1.5333",        "key back",
        "wait 1.0167",           "background",       "wait 3.9833",        "quit"};
    EXPECT_EQ(readLines(path), expected);

    const auto replay = runner::parseScript(readFile(path));
    ASSERT_TRUE(replay.ok) << replay.errorLine << ": " << replay.error;
    std::vector<int> waits;
    for (const auto& command : replay.commands) {
        if (command.kind == runner::ScriptCommand::Kind::Wait) waits.push_back(command.frames);
    }
    // Four decimals are enough: 1.5333 x 60 = 91.998 rounds back to 92. The rounding error is at
    // most 0.003 of a frame for each wait.
    EXPECT_EQ(waits, (std::vector<int>{7, 1, 92, 61, 239}));
}

TEST_F(RecordingTest, ARecordingThatCannotBeWrittenIsSaidWhenItHappens) {
    std::string error;
    // /dev/full opens normally and fails on writing, so open must push its first line out to
    // notice.
    EXPECT_FALSE(runner::InputRecorder::open("/dev/full", "recorded for a test", error));
    EXPECT_EQ(error, "cannot write the recording /dev/full: No space left on device");

    // A disk that fills while the window is open: said at the first line that does not fit.
    const auto said = scratch / "stderr.txt";
    // The size limit and the ignored signal apply to a whole process, so a child takes them on and
    // the test program keeps its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Standard error goes to a file that the parent can read once the child has ended.
        const int errors = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(errors, 2);
        // By default this signal ends the process; ignored, it lets the write fail with "File too
        // large" instead.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{512, 512};   // above the line said, below the recording
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string openError;
        auto recorder = runner::InputRecorder::open((scratch / "live.txt").string(), "a test", openError);
        if (!recorder) _exit(1);
        // Each frame adds a wait and a move, 29 bytes together, so the 512 bytes run out at about
        // frame 18 and many touches still follow.
        for (unsigned frame = 1; frame <= 40; ++frame) recorder->touch("move", {1, 2}, frame);
        // _exit leaves without running the test program's own clean-up in the child. Code 1 means
        // the recording did not open, 2 that the failure went unnoticed.
        _exit(recorder->error().empty() ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The whole file is compared, so the message must appear once, not again for each later touch.
    EXPECT_EQ(readFile(said), "strokelander: cannot write the recording " + (scratch / "live.txt").string() +
                                  ": File too large; the rest of this session is not recorded\n");
}

}  // namespace
