// A cold start of the desktop runner, as a person starts the game: the process from its exec to
// the end of a run that draws one frame and quits, headless (the off-screen frame) and, when there
// is a display, in a window, where the runner itself says how long it took to its first frame on
// the screen and how much of it was SDL opening the window. Run it under `xvfb-run -a` for the
// window figure on a machine without a display.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/TemporaryFolder.h"

extern char** environ;

namespace {

constexpr int kStarts = 15;

// Runs the runner with `arguments`; its standard error goes to `errorFile`. Wall milliseconds from
// the spawn to its exit, or a negative number when it did not run or failed.
double runOnce(const std::vector<std::string>& arguments, const std::filesystem::path& errorFile) {
    std::vector<std::string> all{STROKELANDER_RUNNER};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    const double took =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took : -1;
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The runner's own line: "first frame on the screen N ms after the start (the window and its
// renderer took M ms)".
bool readStartLine(const std::filesystem::path& errorFile, double& firstFrame, double& window) {
    std::ifstream in(errorFile);
    std::string line;
    while (std::getline(in, line)) {
        if (std::sscanf(line.c_str(),
                        "strokelander: first frame on the screen %lf ms after the start (the window "
                        "and its renderer took %lf ms)",
                        &firstFrame, &window) == 2) {
            return true;
        }
    }
    return false;
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    // The runs' files, the store's lock among them, go with the folder.
    const engine::TemporaryFolder folder("strokelander-bench-start");
    if (folder.path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const auto temporary = [&folder](const char* name) { return folder.path() / name; };
    // The window remembers its size and place in the config folder: the runs keep theirs here.
    setenv("XDG_CONFIG_HOME", temporary("config").c_str(), 1);
    const std::filesystem::path script = temporary("script.txt"), store = temporary("store.txt"),
                                errors = temporary("stderr.txt");
    std::ofstream(script) << "wait 0.0167\nquit\n";
    std::vector<double> headless, windowed, firstFrame, window;
    for (auto _ : state) {
        for (int start = 0; start < kStarts; ++start) {
            std::filesystem::remove(store);
            const double took = runOnce({"--headless", "--script", script.string(), "--store",
                                         store.string()}, errors);
            if (took < 0) {
                state.SkipWithError("the headless runner did not run");
                break;
            }
            headless.push_back(took);
            if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) continue;
            std::filesystem::remove(store);
            double first = 0, opening = 0;
            // The start line is the runner's own, said only when asked for.
            const double windowTook = runOnce(
                {"--verbose", "--script", script.string(), "--store", store.string()}, errors);
            if (windowTook >= 0 && readStartLine(errors, first, opening)) {
                windowed.push_back(windowTook);
                firstFrame.push_back(first);
                window.push_back(opening);
            }
        }
        if (headless.empty()) break;
        state.SetIterationTime(median(headless) / 1000);
    }
    if (!windowed.empty()) {
        state.counters["window_exec_to_exit_ms"] = median(windowed);
        state.counters["window_first_frame_ms"] = median(firstFrame);
        state.counters["window_opening_ms"] = median(window);
    } else {
        state.SetLabel("no display: run under xvfb-run -a for the window figure");
    }
}
BENCHMARK(BM_ColdStartToFirstFrame)
    ->Name("headless_exec_to_exit_after_one_frame")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
