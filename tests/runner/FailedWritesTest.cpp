// The runner on a full disk, on special files and on a resource folder that is not the game's:
// whatever it cannot write or read is an error that names the file, and the run exits non-zero.
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "support/RunnerProcess.h"
#include "support/RunnerTest.h"

namespace {

namespace fs = std::filesystem;

class FailedWritesTest : public runner_test::RunnerTest {
protected:
    // A disk on which no file may grow beyond 4 KiB (dash counts `ulimit -f` in 512-byte blocks):
    // writes past it fail as on a full disk, with the signal a real limit sends ignored.
    static std::string onFullDisk(const std::string& command) {
        return "trap '' XFSZ; ulimit -f 8; " + command;
    }
    std::string script(const std::string& name, const std::string& text) const {
        std::ofstream(scratch / name) << text;
        return (scratch / name).string();
    }
    std::string store() const { return (scratch / "store.txt").string(); }
};

TEST_F(FailedWritesTest, AFileThatCannotBeWrittenIsAnErrorThatNamesIt) {
    const std::string quit = script("quit.txt", "wait 0.5\nquit\n");
    const std::string shot = script("shot.txt", "wait 0.5\nscreenshot title\n");
    // The title's sound switch: two saved settings.
    const std::string sound = script("sound.txt", "wait 0.5\ntap-node #0/11/19\nwait 0.1\n");
    const std::string shots = (scratch / "shots").string();
    const std::string fifo = (scratch / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A store that has grown to the disk's limit: the next save cannot be whole.
    const std::string bigStore = (scratch / "big-store.txt").string();
    {
        std::ofstream file(bigStore);
        file << "# strokelander store v1\n";
        for (int k = 0; k < 300; ++k) file << "int padding_" << k << " " << k << "\n";
    }
    const struct {
        const char* what;
        std::string command;
        std::string error;
    } cases[] = {
        {"the trace on a full device",
         "RUNNER --headless --store " + store() + " --trace /dev/full --script " + quit,
         "strokelander: cannot write the trace /dev/full: No space left on device\n"},
        {"a screenshot on a full disk",
         onFullDisk("RUNNER --headless --store " + store() + " --screenshots " + shots + " --script " + shot),
         "strokelander: " + shot + ":2: cannot write the screenshot " + shots + "/title.png\n"},
        {"the tour on a full disk", onFullDisk("RUNNER --headless --tour " + shots),
         "cannot write the screenshot " + shots + "/portrait_01_title_first_run.png"},
        {"the store on a full disk",
         onFullDisk("RUNNER --headless --store " + bigStore + " --script " + sound),
         "strokelander: the store: cannot write " + bigStore + ": File too large\n"},
        {"the store on a FIFO", "RUNNER --headless --store " + fifo + " --script " + sound,
         "strokelander: the store: cannot write " + fifo + ": it is a FIFO, not a regular file\n"},
        {"the store in a home that is not there",
         "XDG_DATA_HOME= HOME=" + (scratch / "no-home").string() + " RUNNER --headless --script " + sound,
         "strokelander: the store: cannot write the store: there is no folder to keep it in\n"},
        {"the store under a file", "RUNNER --headless --store " + sound + "/store.txt --script " + sound,
         "strokelander: the store: cannot write " + sound + "/store.txt: it cannot be read (" + sound +
             " is a file, not a folder)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = runner_test::runShell(c.command, scratch);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
    }
    EXPECT_FALSE(fs::exists(shots + "/title.png"));   // no image cut short is left behind
    EXPECT_FALSE(fs::exists(scratch / "no-home"));
    struct stat info {};
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_FALSE(fs::exists(fifo + ".corrupt-1"));
}

TEST_F(FailedWritesTest, AStoreRepairedOnTheWayInIsSaidInOneLine) {
    const std::string quit = script("quit.txt", "wait 0.1\nquit\n");
    const struct {
        const char* what;
        std::string content;
        std::string said;
    } cases[] = {
        // As an editor may leave it: a byte-order mark, lines ended by CR alone, tabs, a plus sign.
        {"a byte-order mark", "\xEF\xBB\xBF# strokelander store v1\nint Stage_number_unlock 5\n",
         "unreadable " + store() + " (no store header), kept as " + store() + ".corrupt-1"},
        {"lines ended by CR", "# strokelander store v1\rint Stage_number_unlock 5\r",
         "unreadable " + store() + " (no store header), kept as " + store() + ".corrupt-1"},
        {"a tab and a plus sign", "# strokelander store v1\nint\tStage_number_unlock 5\nint Strokelander_playCount +50\n",
         "unreadable " + store() + " (2 unreadable line(s); the readable entries are kept), kept as " + store() +
             ".corrupt-1"},
        {"an empty file", "", store() + " is empty: the store starts from defaults"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(store() + ".corrupt-1");
        std::ofstream(store(), std::ios::binary) << c.content;
        const auto run = runner_test::runShell("RUNNER --headless --store " + store() + " --script " + quit, scratch);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.errors, "strokelander: the store: " + c.said + "\n");
    }
}

TEST_F(FailedWritesTest, AResourceFolderThatIsNotTheGamesStopsTheLaunchInOneLine) {
    fs::create_directories(scratch / "half" / "images");
    fs::create_directories(scratch / "half" / "fonts");
    const struct {
        std::string root;
        std::string error;
    } cases[] = {
        {"/nonexistent", "strokelander: the resource folder /nonexistent does not exist\n"},
        {"/dev/null", "strokelander: the resource folder /dev/null is not a folder\n"},
        {(scratch / "half").string(), "strokelander: the resource folder " + (scratch / "half").string() +
                                          " is not the game's: it has no particle, data, sounds folder\n"},
    };
    for (const auto& c : cases) {
        for (const char* mode : {"--headless", "--headless --autoplay"}) {
            const auto run = runner_test::runShell(
                "RUNNER " + std::string(mode) + " --store " + store() + " --resources " + c.root, scratch);
            EXPECT_EQ(run.exitCode, 1) << mode;
            EXPECT_EQ(run.errors, c.error) << mode;
        }
    }
}

}  // namespace
