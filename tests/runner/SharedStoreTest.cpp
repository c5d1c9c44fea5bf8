// Two games on one store at once, as a player who starts the game twice: the first keeps the
// store, the second plays with its progress in memory and says so, and the file is whole all along.
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/RunnerTest.h"

extern char** environ;

namespace {

constexpr const char* kHeader = "# strokelander store v1\n";

class SharedStoreTest : public runner_test::RunnerTest {
protected:
    // Starts the runner with `args`, its standard error into `errors`.
    static pid_t start(std::vector<std::string> args, const std::string& errors) {
        args.insert(args.begin(), STROKELANDER_RUNNER);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        posix_spawn(&pid, STROKELANDER_RUNNER, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }
    static int exitCode(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Waits until a game holds the store's lock (or has ended).
    static void waitForTheLock(const std::string& store, pid_t holder) {
        for (;;) {
            const int fd = ::open((store + ".lock").c_str(), O_RDONLY | O_CLOEXEC);
            const bool held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
            if (fd >= 0) ::close(fd);
            if (held || waitpid(holder, nullptr, WNOHANG) != 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

// Reads the store over and over while the games run, and keeps the first read that finds no
// whole store: no file, an empty one, or one cut short.
class StoreWatch {
public:
    explicit StoreWatch(std::string path)
        : path_(std::move(path)), thread_([this] {
              while (!stop_) {
                  std::ifstream file(path_, std::ios::binary);
                  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
                  ++reads_;
                  const bool whole = file.is_open() && text.rfind(kHeader, 0) == 0 && text.back() == '\n';
                  if (!whole && fault_.empty()) fault_ = file.is_open() ? "read \"" + text + "\"" : "no file";
              }
          }) {}
    // Stops and gives the first fault, "" when every read found the store whole.
    std::string stop() {
        stop_ = true;
        thread_.join();
        return fault_;
    }
    int reads() const { return reads_; }

private:
    std::string path_;
    std::atomic<bool> stop_{false};
    std::atomic<int> reads_{0};
    std::string fault_;
    std::thread thread_;
};

TEST_F(SharedStoreTest, TheSecondGameNeverOverwritesWhatTheFirstSaves) {
    std::ofstream(scratch / "old-copy.txt") << "wait 60\ntap-node #0/11/19\nquit\n";   // the sound switch
    const struct {
        const char* what;
        std::vector<std::string> second;
    } cases[] = {
        {"both autoplaying", {"--headless", "--autoplay"}},
        {"the second holding an old copy", {"--headless", "--script", (scratch / "old-copy.txt").string()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string store = (scratch / "store.txt").string();
        std::ofstream(store) << kHeader << "bool music_state false\n";
        StoreWatch watch(store);
        const pid_t first = start({"--headless", "--autoplay", "--store", store}, (scratch / "first.txt").string());
        waitForTheLock(store, first);
        std::vector<std::string> second = c.second;
        second.insert(second.end(), {"--store", store});
        const pid_t other = start(second, (scratch / "second.txt").string());
        EXPECT_EQ(exitCode(other), 1);
        EXPECT_EQ(exitCode(first), 0) << readFile(scratch / "first.txt");
        EXPECT_EQ(watch.stop(), "");
        EXPECT_GT(watch.reads(), 0);

        // In one line (a headless run keeps the store's log for the trace).
        EXPECT_EQ(readFile(scratch / "second.txt"),
                  "strokelander: the store: cannot write " + store +
                      ": another game has it open, and this run's progress stayed in memory\n");
        // The first game's whole play, and nothing of the second's.
        EXPECT_EQ(readFile(store), std::string(kHeader) +
                                       "int Stage_number_unlock 101\n"
                                       "int Strokelander_BestScore_Point_1 100\n"
                                       "int Strokelander_BestScore_Point_2 99\n"
                                       "int Strokelander_BestScore_Point_3 98\n"
                                       "int Strokelander_playCount 100\n"
                                       "bool music_state false\n");
    }
}

}  // namespace
