// The desktop's answers to the game's host requests: a headless run shows them in the scene (its
// screenshots and trace), pages shipped with the game are found among the resources, and the
// browser is started the way a desktop should: silenced, and a failure told back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BrowserLauncher.h"
#include "DesktopHost.h"
#include "HeadlessRun.h"
#include "engine/platform/FileUtils.h"
#include "support/Pixels.h"
#include "support/RunnerTest.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Adds a filter over the trace lines to the runner fixture, so a test can judge a whole run by the
// lines it left. The browser tests further down extend it again and use the same scratch folder.
class DesktopHostTest : public runner_test::RunnerTest {
protected:
    Lines tracedWith(const std::string& prefix) const {
        Lines found;
        for (const std::string& line : trace) {
            // With a start position of 0, rfind can match only at the beginning of the line, so a
            // prefix found further in does not count.
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        }
        return found;
    }
};

TEST_F(DesktopHostTest, AHeadlessRunShowsTheLeaderboardNoticeAndQuitPromptInTheSceneAndQuitEndsIt) {
    const fs::path store = scratch / "store.txt";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the run reads it. The three scores and the play count come back in the leaderboard text
    // checked below.
    std::ofstream(store) << "# strokelander store v1\n"
                            "int Strokelander_BestScore_Point_1 12\n"
                            "int Strokelander_BestScore_Point_2 8\n"
                            "int Strokelander_BestScore_Point_3 3\n"
                            "int Strokelander_playCount 5\n";
    const fs::path script = scratch / "title.txt";
    // The script opens four cards and closes each one: the leaderboard, the notice and the quit
    // prompt twice. That makes four show lines and four closing lines, the eight expected below.
    std::ofstream(script) << "wait 0.5\n"
                             "screenshot title\n"
                             "tap-node #0/7/15      # ranking\n"
                             "wait 0.1\n"
                             "screenshot leaderboard\n"
                             "key enter\n"
                             "tap-node #0/8/18      # our apps\n"
                             "tap-node 90/3/2       # its notice's OK\n"
                             "key back\n"
                             "wait 0.1\n"
                             "screenshot prompt\n"
                             "key back              # closes it\n"
                             "key back\n"
                             "tap-node 90/3/2       # Quit\n"
                             "tap-node 404          # never reached: the run has ended\n";
    runner::RunnerOptions options;
    options.headless = true;
    options.storeFile = store.string();
    options.scriptFile = script.string();
    options.screenshotDir = scratch.string();
    ASSERT_EQ(runner::runHeadless(options), 0);

    const Lines overlay = tracedWith("overlay ");
    // An assertion that stops the test, because the checks below index the lines from 0 to 7.
    ASSERT_EQ(overlay.size(), 8u);
    EXPECT_EQ(overlay[0], "overlay show leaderboard \"Your best stages\" \"1.  Stage 12\" "
                          "\"2.  Stage 8\" \"3.  Stage 3\" \"Games played: 5\"");
    EXPECT_EQ(overlay[1], "overlay accept leaderboard");
    // No browser headless: the maker's page is told, as a file among the resources.
    EXPECT_EQ(overlay[2].rfind("overlay show notice \"No browser to open the page\" \"Its address:\" "
                               "\"file:///", 0), 0u) << overlay[2];
    EXPECT_EQ(overlay[3], "overlay accept notice");
    EXPECT_EQ(overlay[4], "overlay show quit-prompt \"Quit Strokelander?\" \"Your progress is kept.\"");
    EXPECT_EQ(overlay[5], "overlay dismiss quit-prompt");
    // The second back key closed the prompt, so the third opens it anew, with the same text.
    EXPECT_EQ(overlay[6], overlay[4]);
    EXPECT_EQ(overlay[7], "overlay accept quit-prompt");

    // The cards are drawn over the title: white where the card is, the title darkened round it.
    int width = 0, height = 0;
    const auto title = runner_test::loadPixels(scratch / "title.png", width, height);
    ASSERT_EQ(width, 540);
    for (const char* name : {"leaderboard", "prompt"}) {
        SCOPED_TRACE(name);
        const auto shown = runner_test::loadPixels(scratch / (std::string(name) + ".png"), width, height);
        // Equal pixel counts keep an index computed for one picture inside the other, since both
        // are read with the width loaded last.
        ASSERT_EQ(shown.size(), title.size());
        // Adds red, green and blue and leaves alpha out, so black gives 0 and white 765. In a
        // picture 540 wide, the point (55, 480) is pixel 480 * 540 + 55 = 259255.
        const auto at = [&](const std::vector<Uint32>& pixels, int x, int y) {
            const auto* rgba = reinterpret_cast<const Uint8*>(&pixels[static_cast<size_t>(y * width + x)]);
            return rgba[0] + rgba[1] + rgba[2];
        };
        // The sum must exceed 735 of 765, which is nearly pure white.
        EXPECT_GT(at(shown, 55, 480), 3 * 245) << "no card at the left of the screen's middle";
        // The veil must take away more than a quarter of the brightness: a title pixel with sum
        // 600 has to fall below 450. The point must not be black in the title, as 0 cannot get
        // darker.
        EXPECT_LT(at(shown, 10, 100), at(title, 10, 100) * 3 / 4) << "no veil over the title";
    }
}

TEST_F(DesktopHostTest, OnlyPagesAmongTheResourcesAreShippedPages) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(STROKELANDER_RESOURCES);
    files->setSearchPaths({"data"});
    const std::string shipped = kShippedPageOrigin;
    const std::string page = runner::DesktopHost::shippedPageFile(kMakerAppInfoPageUrl);
    ASSERT_EQ(page.rfind("file:///", 0), 0u) << page;
    EXPECT_TRUE(page.ends_with("/data/appinfo/appinfo_A_ending.html")) << page;
    EXPECT_TRUE(fs::is_regular_file(page.substr(std::string("file://").size()))) << page;
    // Each address fails in its own way: a page that does not exist, a path that climbs out of the
    // resources, another origin with a real page's path, and no address at all.
    for (const std::string& url : {shipped + "/appinfo/no_such_page.html", shipped + "/../../etc/passwd",
                                   std::string("https://example.org/appinfo/appinfo_A_ending.html"),
                                   std::string("")}) {
        EXPECT_EQ(runner::DesktopHost::shippedPageFile(url), "") << url;
    }
    // The file utilities are one shared instance that outlives this test, so the root and search
    // paths are put back to empty.
    files->setSearchPaths({});
    files->setResourceRoot("");
}

// An opener on PATH that notes where its output goes and what it was given, then exits as told.
class BrowserLauncherTest : public DesktopHostTest {
protected:
    void SetUp() override {
        DesktopHostTest::SetUp();
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        DesktopHostTest::TearDown();
    }
    // Writes a shell script named xdg-open that records its output target first and its arguments
    // second, so once "arguments" exists, "stdout" is complete. Inside the substitution $$ is
    // still the script's own process, so readlink sees the script's output and not the
    // substitution's pipe. Printing one line per argument reveals an address that was split. The
    // system folders stay on PATH for readlink.
    void installOpener(int exitCode) {
        const fs::path opener = scratch / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\n"
                                 "out=$(readlink /proc/$$/fd/1)\n"
                                 "printf '%s\\n' \"$out\" > '" << (scratch / "stdout").string() << "'\n"
                                 "printf '%s\\n' \"$@\" > '" << (scratch / "arguments").string() << "'\n"
                                 "echo 'a browser complaining' >&2\n"
                                 "exit " << exitCode << "\n";
        // The file needs its execute permission to be started as a program.
        fs::permissions(opener, fs::perms::owner_all);
        // Ahead of the real one, if any.
        setenv("PATH", (scratch.string() + ":/usr/bin:/bin").c_str(), 1);
    }
    // Waits in two stages of at most about 5 seconds each: first for the file that shows the
    // opener ran, then for the failure, which can be known only after the script exits. Returns an
    // empty list if none arrives.
    static Lines waitForFailures(runner::BrowserLauncher& browser, const fs::path& done) {
        for (int i = 0; i < 500 && !fs::exists(done); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Lines failed;
        for (int i = 0; i < 500; ++i) {
            failed = browser.takeFailures();
            if (!failed.empty()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return failed;
    }
    std::string oldPath_;
};

TEST_F(BrowserLauncherTest, TheOpenerGetsTheAddressAsOneArgumentWithItsOutputSilenced) {
    installOpener(0);
    runner::BrowserLauncher browser;
    // The space would split an unquoted address, and a shell would take the semicolon and $(touch
    // x) as commands. One unchanged line in "arguments" shows that none of this happened.
    const std::string url = "https://example.org/a b;$(touch x)";
    ASSERT_TRUE(browser.open(url));
    for (int i = 0; i < 500 && !fs::exists(scratch / "arguments"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The file exists as soon as the script opens it, before its text is written. The pause leaves
    // time for the text and for the exit, so that a wrongly reported failure could show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(readLines(scratch / "arguments"), Lines{url});
    EXPECT_EQ(readLines(scratch / "stdout"), Lines{"/dev/null"});
    EXPECT_EQ(browser.takeFailures(), Lines{}) << "an opener that succeeded was taken for a failure";
    EXPECT_FALSE(fs::exists(scratch / "x"));
}

TEST_F(BrowserLauncherTest, AnOpenerThatFailsOrIsMissingIsToldBack) {
    installOpener(4);
    runner::BrowserLauncher browser;
    // True here means only that the opener was started; its exit code 4 arrives later through
    // takeFailures.
    ASSERT_TRUE(browser.open("https://example.org/"));
    EXPECT_EQ(waitForFailures(browser, scratch / "arguments"), Lines{"https://example.org/"});
    EXPECT_EQ(browser.takeFailures(), Lines{}) << "a failure is told once";

    // Nothing in this test creates that folder, so the search finds no opener and open itself
    // reports the failure. TearDown restores PATH.
    setenv("PATH", (scratch / "empty").c_str(), 1);
    EXPECT_FALSE(browser.open("https://example.org/"));
}

}  // namespace
