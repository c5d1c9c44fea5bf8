// The runner in a real window under Xvfb: it plays a script and closes cleanly, has its icon and
// minimum size, takes live mouse and keyboard input, records it as a script that replays headless to the same trace, and says so
// when there is no display at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Pixels.h"
#include "support/RunnerProcess.h"
#include "support/RunnerTest.h"

namespace {

namespace fs = std::filesystem;

const std::string kScripts = RUNNER_SCRIPTS;

// The game's lines: log lines tell about the machine (a missing sound card) as well, and window
// lines about the window (when it takes input), which a headless run has none of.
std::vector<std::string> gameLines(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept), [](const std::string& line) {
        return line.find(" log ") == std::string::npos && line.find(" window ") == std::string::npos;
    });
    return kept;
}

bool contains(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Mesa's GL driver keeps allocations that LeakSanitizer cannot attribute (SDL unloads the driver
// before the report), so a sanitized runner draws its window in software, GL left out entirely.
#if defined(__SANITIZE_ADDRESS__)
const std::string kXvfb =
    "env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 " RUNNER_TESTS "/in_xvfb.py ";
#else
const std::string kXvfb = RUNNER_TESTS "/in_xvfb.py ";
#endif

class WindowTest : public runner_test::RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        ASSERT_TRUE(fs::exists("/usr/bin/Xvfb")) << "Debian's xvfb is needed for this test";
    }
};

TEST_F(WindowTest, AWindowPlaysAScriptAndClosesCleanly) {
    const auto run = runner_test::runShell(
        kXvfb + "RUNNER --size 270x480 --script " + kScripts + "/window.txt --trace " +
            (scratch / "trace.txt").string() + " --store " + (scratch / "store.txt").string() +
            " --screenshots " + (scratch / "shots").string(),
        scratch);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto trace = readLines(scratch / "trace.txt");
    EXPECT_TRUE(contains(trace, "0.000 scene TitleLayer"));
    EXPECT_TRUE(contains(trace, "0.500 scene SelectStageLayer"));
    EXPECT_GT(fs::file_size(scratch / "shots" / "title.png"), 1000u);
    EXPECT_NE(readFile(scratch / "shots" / "title.png"), readFile(scratch / "shots" / "select.png"));
}

// A window drawn by the GPU draws only where a frame changes once it finds that its back buffer
// keeps what was presented (Mesa's does under Xvfb): what it shows must be the plain path's,
// every call drawn whole each frame, to the pixel.
TEST_F(WindowTest, AWindowThatDrawsOnlyWhatChangesShowsThePlainPathsPictures) {
    const auto play = [&](const std::string& name, const std::string& environment) {
        return runner_test::runShell(
            kXvfb + environment + "RUNNER --script " + kScripts + "/window_changes.txt --store " +
                (scratch / (name + ".store")).string() + " --screenshots " + (scratch / name).string(),
            scratch);
    };
    const auto fast = play("fast", ""), plain = play("plain", "env STROKELANDER_PLAIN_DRAWING=1 ");
    ASSERT_EQ(fast.exitCode, 0) << fast.errors;
    ASSERT_EQ(plain.exitCode, 0) << plain.errors;
    for (const char* shot : {"breathing.png", "later.png", "latest.png"}) {
        ASSERT_TRUE(fs::exists(scratch / "fast" / shot)) << shot;
        EXPECT_EQ(readFile(scratch / "fast" / shot), readFile(scratch / "plain" / shot)) << shot;
    }
}

// The icon and the minimum size are read as a window manager reads them: from the X server (xprop).
TEST_F(WindowTest, ALiveWindowHasItsIconAndMinimumSizeAndItsInputReplaysHeadlessToTheSameTrace) {
    ASSERT_TRUE(fs::exists("/usr/bin/xdotool")) << "Debian's xdotool is needed for this test";
    ASSERT_TRUE(fs::exists("/usr/bin/xprop")) << "Debian's x11-utils is needed for this test";
    const auto live = runner_test::runShell(
        kXvfb + RUNNER_TESTS + "/window_session.py --properties " +
            (scratch / "properties.txt").string() + " RUNNER --size 270x480" +
            " --record " + (scratch / "live.txt").string() + " --trace " +
            (scratch / "live.trace").string() + " --store " + (scratch / "live.store").string(),
        scratch);
    ASSERT_EQ(live.exitCode, 0) << live.errors;
    const std::string properties = readFile(scratch / "properties.txt");
    const std::string icon = "Icon (" + std::to_string(WINDOW_ICON_SIZE) + " x " +
                             std::to_string(WINDOW_ICON_SIZE) + ")";
    EXPECT_NE(properties.find("_NET_WM_ICON(CARDINAL) = \t" + icon), std::string::npos) << properties;
    // A 270-point-wide frame is as small as the game stays readable: the window goes no smaller.
    EXPECT_NE(properties.find("program specified minimum size: 270 by 480"), std::string::npos)
        << properties;
    const auto recording = readLines(scratch / "live.txt");
    EXPECT_TRUE(contains(recording, "down ")) << "the click was not recorded";
    EXPECT_TRUE(contains(recording, "move ")) << "the drag was not recorded";
    EXPECT_TRUE(contains(recording, "key back")) << "Escape was not recorded";
    ASSERT_FALSE(recording.empty());
    EXPECT_EQ(recording.back(), "quit");
    EXPECT_TRUE(contains(readLines(scratch / "live.trace"), "scene SelectStageLayer"))
        << "the click on start did not reach the game";

    const auto replay = runner_test::runShell(
        "RUNNER --headless --size 270x480 --script " + (scratch / "live.txt").string() +
            " --trace " + (scratch / "replay.trace").string() + " --store " +
            (scratch / "replay.store").string(),
        scratch);
    ASSERT_EQ(replay.exitCode, 0) << replay.errors;
    EXPECT_EQ(gameLines(readLines(scratch / "live.trace")),
              gameLines(readLines(scratch / "replay.trace")));
}

// No window manager and no zenity: the prompt is the game's own, drawn in its window while the game
// goes on (the session checks the trace's clock); Escape and Cancel close it, Enter quits with 0.
TEST_F(WindowTest, EscapeOnTheTitleAsksInTheWindowAndEnterQuitsQuietly) {
    ASSERT_TRUE(fs::exists("/usr/bin/xdotool")) << "Debian's xdotool is needed for this test";
    const fs::path picture = scratch / "prompt.png";
    const auto run = runner_test::runShell(
        kXvfb + RUNNER_TESTS + "/quit_prompt_session.py RUNNER " + picture.string() +
            " --size 270x480 --trace " + (scratch / "trace.txt").string() + " --store " +
            (scratch / "store.txt").string(),
        scratch);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    int width = 0, height = 0;
    const auto pixels = runner_test::loadPixels(picture, width, height);
    ASSERT_EQ(width, 270);
    ASSERT_EQ(height, 480);
    // Left of the middle lies the card (white); near the top, the title under the veil.
    const auto brightness = [&](int x, int y) {
        const auto* rgba = reinterpret_cast<const Uint8*>(&pixels[static_cast<size_t>(y * width + x)]);
        return rgba[0] + rgba[1] + rgba[2];
    };
    EXPECT_GT(brightness(28, 240), 3 * 245) << "no card in the window's picture";
    EXPECT_LT(brightness(5, 50), 3 * 160) << "no veil over the title";
    // A window run from the title to the stage select and back prints no debug line.
    std::istringstream errors(run.errors);
    for (std::string line; std::getline(errors, line);) {
        EXPECT_NE(line.rfind("D/", 0), 0u) << run.errors;
    }
}

// The size and fullscreen come back from the XDG config folder (the X server's own, in_xvfb.py),
// and a window without the focus plays no more than a phone in the background.
TEST_F(WindowTest, TheWindowComesBackAtItsSizeAndGoesToTheBackgroundWithoutTheFocus) {
    ASSERT_TRUE(fs::exists("/usr/bin/xdotool")) << "Debian's xdotool is needed for this test";
    const auto run = runner_test::runShell(
        kXvfb + RUNNER_TESTS + "/window_memory_session.py RUNNER " + scratch.string(), scratch);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto first = readLines(scratch / "first.trace");
    // Paused where the game pauses: the music, as minimising does.
    EXPECT_TRUE(contains(first, "music pause"));
    EXPECT_TRUE(contains(first, "music resume"));
}

// A player who started the game from a desktop menu has no console: a store that had to be repaired
// is told in the window, and Enter closes the notice.
TEST_F(WindowTest, ARepairedStoreIsToldInTheWindow) {
    std::ofstream(scratch / "store.txt") << "not a store at all\n";
    std::ofstream(scratch / "notice.txt") << "wait 0.5\nkey enter\nwait 0.1\nquit\n";
    const auto run = runner_test::runShell(
        kXvfb + "RUNNER --size 270x480 --script " + (scratch / "notice.txt").string() + " --trace " +
            (scratch / "trace.txt").string() + " --store " + (scratch / "store.txt").string(),
        scratch);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto trace = readLines(scratch / "trace.txt");
    EXPECT_TRUE(contains(trace, "overlay show notice \"Saved progress was damaged\""));
    EXPECT_TRUE(contains(trace, "overlay accept notice"));
    EXPECT_TRUE(fs::exists(scratch / "store.txt.corrupt-1"));
}

// hw:77 is a sound card no machine has: ALSA fails to open it as it fails without any card, and
// prints its own lines on the way unless the runner keeps it quiet.
TEST_F(WindowTest, WithoutASoundDeviceOneLineSaysSoAndEachLogLineShowsOnce) {
    const auto run = runner_test::runShell(
        kXvfb + "env SDL_AUDIODRIVER=alsa AUDIODEV=hw:77 RUNNER --verbose --size 270x480 --script " +
            kScripts + "/window.txt --store " + (scratch / "store.txt").string() +
            " --screenshots " + (scratch / "shots").string(),
        scratch);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::string> lines;
    std::istringstream errors(run.errors);
    for (std::string line; std::getline(errors, line);) lines.push_back(line);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("ALSA") != std::string::npos ||
                                       line.find("sound") != std::string::npos;
                            }),
              1)
        << run.errors;
    EXPECT_TRUE(contains(lines, "no sound device")) << run.errors;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "D/TitleLayer: loaded"), 1) << run.errors;
}

TEST_F(WindowTest, WithoutADisplayItSaysSoInOneLine) {
    const auto run = runner_test::runShell(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER RUNNER --store " +
            (scratch / "store.txt").string(),
        scratch);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_NE(run.errors.find("no display"), std::string::npos) << run.errors;
}

}  // namespace
