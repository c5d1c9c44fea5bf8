#pragma once
// The host requests that a desktop or a browser answers in the game's own scene (HostAnswerLayer),
// one implementation for both:
// - the exit ad (the back key on the title or the result screen) asks "Quit Strokelander?" with
//   Cancel and Quit; Quit calls HostServices::quit;
// - the leaderboard shows the player's own results: the three best stages and the games played;
// - a web page (the maker's page, share) goes to HostServices::openPage; where nothing opens it, a
//   notice shows the address, which is also put on the clipboard where there is one; share goes
//   to the platform's own sharing first, where it has one;
// - ads, analytics, scene codes and score reports have nothing to show: they stay in the trace.
// The calls still reach the trace and a Java host first (HostBridge.h).
#include <functional>
#include <string>

#include "HostBridge.h"

// What the platform around the game can do. Every member may be left empty: that service is then
// missing (a headless run has none but quit).
struct HostServices {
    // The address of a page shipped with the game (under kShippedPageOrigin) where this platform
    // keeps it; "" when it has none (the page is then not offered).
    std::function<std::string(const std::string& shippedUrl)> shippedPage;
    // Hands a web address to a browser; true when one took it.
    std::function<bool(const std::string& url)> openPage;
    // Puts text on the clipboard; true when it is there.
    std::function<bool(const std::string& text)> copyText;
    // Ends the program as closing its window does.
    std::function<void()> quit;
    // Hands a text to the platform's own sharing (a browser's share sheet); true when it took it.
    // Where it does not, share opens the share page.
    std::function<bool(const std::string& text)> share;
};

class SceneHost : public NativeHost {
public:
    explicit SceneHost(HostServices services) : services_(std::move(services)) {}

    void launchWebView(const std::string& url) override;
    void launchTwitter(int kind, int number, const std::string& unit) override;
    void rankingShowLeaderBoard(int leaderboard) override;
    void showExitAd() override;

    // Shows the notice for a page that nothing opened: its address, also put on the clipboard.
    // For an opener that fails after it has taken the address.
    void tellAddress(const std::string& url);

    // What they show, for the tests.
    static constexpr const char* kQuitQuestion = "Quit Strokelander?";
    static std::string shareText(int number, const std::string& unit);
    static std::string sharePageUrl(int number, const std::string& unit);
    // RFC 3986 percent-encoding of everything but the unreserved characters and those in `keep`.
    static std::string percentEncoded(const std::string& text, const char* keep = "");

private:
    void openOrTell(const std::string& url);
    HostServices services_;
};
