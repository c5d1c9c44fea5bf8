#pragma once
// The desktop's answers to the game's host requests (NativeHost): a web page opens in the default
// browser, a page shipped with the game from the resource folders; share opens a share page with
// the game's text; the leaderboard shows the player's own results (the three best, the play count)
// in a small window; the exit ad, which a desktop has none of, becomes the question whether to quit.
// What reaches the outside world goes through DesktopServices, which tests replace.
#include <functional>
#include <string>

#include "HostBridge.h"

struct SDL_Window;

namespace runner {

struct DesktopServices {
    std::function<void(const std::string& url)> openUrl;
    std::function<void(const std::string& title, const std::string& text)> showMessage;
    std::function<bool(const std::string& question)> confirm;   // true on yes
    std::function<void()> quit;                                 // ends the run as closing does
};

// SDL's: SDL_OpenURL, message boxes over `window`, and a quit event.
DesktopServices sdlDesktopServices(SDL_Window* window);

class DesktopHost : public NativeHost {
public:
    explicit DesktopHost(DesktopServices services) : services_(std::move(services)) {}

    void launchWebView(const std::string& url) override;
    void launchTwitter(int kind, int number, const std::string& unit) override;
    void rankingShowLeaderBoard(int leaderboard) override;
    void showExitAd() override;

    // What they show, for the tests and the log.
    static std::string sharePageUrl(int number, const std::string& unit);
    static std::string resultsText();
    static constexpr const char* kQuitQuestion = "Quit Strokelander?";

private:
    DesktopServices services_;
};

// Installs a desktop host for its lifetime.
class ScopedNativeHost {
public:
    explicit ScopedNativeHost(NativeHost& host) { setNativeHost(&host); }
    ~ScopedNativeHost() { setNativeHost(nullptr); }
    ScopedNativeHost(const ScopedNativeHost&) = delete;
    ScopedNativeHost& operator=(const ScopedNativeHost&) = delete;
};

}  // namespace runner
