#pragma once
// Hands web addresses to the desktop's opener, xdg-open, found on PATH. SDL_OpenURL is not used: it
// reports success whether or not anything opens (its opener runs two forks away) and lets the
// browser's own complaints into the game's console. Here the opener's output goes nowhere, it runs
// on its own while the game goes on, and one that ends in failure is told back by takeFailures().
// Only addresses the caller has checked (http, https, file) are handed over; they go as a single
// argument, never through a shell.
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace runner {

class BrowserLauncher {
public:
    BrowserLauncher() = default;
    BrowserLauncher(const BrowserLauncher&) = delete;
    BrowserLauncher& operator=(const BrowserLauncher&) = delete;

    // False when there is no opener or it cannot be started.
    bool open(const std::string& url);
    // The addresses whose opener has ended in failure since the last call. Openers that are still
    // running are left to run.
    std::vector<std::string> takeFailures();

private:
    std::vector<std::pair<pid_t, std::string>> running_;
};

}  // namespace runner
