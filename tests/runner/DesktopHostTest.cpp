// The desktop's answers to the game's host requests, seen through replaced services (no browser,
// no message box): the title's buttons and the back key played by a script reach them, and what
// they open or show is what a player should get.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "HeadlessRun.h"
#include "engine/platform/FileUtils.h"
#include "support/RunnerTest.h"

namespace {

namespace fs = std::filesystem;

struct Message {
    std::string title, text;
};

// Services that only remember what they were asked.
struct FakeDesktop {
    std::vector<std::string> opened;
    std::vector<Message> messages;
    std::vector<std::string> questions;
    std::deque<bool> answers;   // to the questions, in order; no answer is "no"
    int quits = 0;

    // The functions keep a pointer to this object, so it must stay in place and outlive every host
    // built from them; the tests declare it before the host for that reason.
    runner::DesktopServices services() {
        runner::DesktopServices services;
        services.openUrl = [this](const std::string& url) { opened.push_back(url); };
        services.showMessage = [this](const std::string& title, const std::string& text) {
            messages.push_back({title, text});
        };
        services.confirm = [this](const std::string& question) {
            questions.push_back(question);
            // The emptiness check comes first because front() of an empty deque is undefined.
            const bool yes = !answers.empty() && answers.front();
            if (!answers.empty()) answers.pop_front();
            return yes;
        };
        services.quit = [this] { ++quits; };
        return services;
    }
};

class DesktopHostTest : public runner_test::RunnerTest {};

TEST_F(DesktopHostTest, TheTitlesRankingShareMakersPageAndBackKeyAreAnsweredTheDesktopWay) {
    const fs::path store = scratch / "store.txt";
    // The stream is a temporary, so the file is written and closed at the end of the statement,
    // before the run reads it. No third best score is stored, which is the case the "-" line below
    // checks.
    std::ofstream(store) << "# strokelander store v1\n"
                            "int Strokelander_BestScore_Point_1 12\n"
                            "int Strokelander_BestScore_Point_2 8\n"
                            "int Strokelander_playCount 5\n";
    const fs::path script = scratch / "title.txt";
    std::ofstream(script) << "wait 0.5\n"
                             "tap-node #0/7/15      # ranking\n"
                             "tap-node #0/11/20     # share\n"
                             "tap-node #0/8/18      # our apps\n"
                             "key back\n"
                             "key back\n";
    FakeDesktop desktop;
    // One answer for each "key back" of the script: the "no" keeps the game running so that the
    // second key is still played, and the "yes" then quits.
    desktop.answers = {false, true};
    runner::DesktopHost host(desktop.services());
    // runHeadless gets only the options, so the game reaches this host through the scoped object,
    // which must live until the run is over.
    const runner::ScopedNativeHost answering(host);

    runner::RunnerOptions options;
    options.headless = true;
    options.storeFile = store.string();
    options.scriptFile = script.string();
    ASSERT_EQ(runner::runHeadless(options), 0);

    // An assertion that stops the test, because the next lines index the list and would read past
    // its end if it were empty.
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].title, "Strokelander: your results");
    EXPECT_EQ(desktop.messages[0].text,
              "Your best stages\n1.  Stage 12\n2.  Stage 8\n3.  -\nGames played: 5");

    ASSERT_EQ(desktop.opened.size(), 2u);
    // The score is the stored best, 12: "%3A%2012%20" reads as a colon, a space, 12 and a space.
    EXPECT_EQ(desktop.opened[0],
              "https://twitter.com/intent/tweet?text=My%20best%20in%20Strokelander%3A%2012%20"
              "stages%21%20Every%20line%20in%20one%20stroke.");
    const std::string page = desktop.opened[1];
    ASSERT_EQ(page.rfind("file:///", 0), 0u) << page;
    EXPECT_TRUE(page.ends_with("/data/appinfo/appinfo_A_ending.html")) << page;
    EXPECT_TRUE(fs::is_regular_file(page.substr(std::string("file://").size()))) << page;

    EXPECT_EQ(desktop.questions, (std::vector<std::string>{"Quit Strokelander?", "Quit Strokelander?"}));
    EXPECT_EQ(desktop.quits, 1) << "only the second question was answered yes";
}

TEST_F(DesktopHostTest, OnlyWebPagesAndPagesShippedWithTheGameAreOpened) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The shipped page is looked up through the file utilities, so the root and the "data" search
    // path must be set before the first launch.
    files->setResourceRoot(STROKELANDER_RESOURCES);
    files->setSearchPaths({"data"});
    FakeDesktop desktop;
    runner::DesktopHost host(desktop.services());
    // Addresses that begin with this origin stand for files of the game. The prefix alone is not
    // enough: the rows expect a page that does not exist, and a path that climbs out with "..", to
    // open nothing.
    const std::string shipped = kShippedPageOrigin;
    struct Case {
        std::string url;
        bool opened;
    } cases[] = {
        {"https://example.org/page?x=1", true},
        {"http://example.org/", true},
        {kMakerAppInfoPageUrl, true},
        {shipped + "/appinfo/no_such_page.html", false},
        {shipped + "/../../etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // The rows share one list, so it is emptied first and its size then counts this row alone.
        desktop.opened.clear();
        host.launchWebView(c.url);
        EXPECT_EQ(desktop.opened.size(), c.opened ? 1u : 0u) << c.url;
    }
    // The file utilities are one shared instance, so the settings are undone for the tests that
    // run later in this process. The loop uses EXPECT, so a failed row does not skip this.
    files->setSearchPaths({});
    files->setResourceRoot("");
}

TEST_F(DesktopHostTest, ASharePageWithoutABestScoreStillInvitesToPlay) {
    // With a best score of 0 the expected text has neither a number nor the unit "stages", unlike
    // the share text for 12 above.
    EXPECT_EQ(runner::DesktopHost::sharePageUrl(0, "stages"),
              "https://twitter.com/intent/tweet?text=I%20am%20playing%20Strokelander%3A%20every%20"
              "line%20in%20one%20stroke%21");
}

}  // namespace
