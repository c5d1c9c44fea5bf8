// The window's remembered size, place and fullscreen state: the file read back as written, and a
// file or a line that makes no sense left out with a log line rather than trusted.
#include <gtest/gtest.h>

#include <string>

#include "WindowMemory.h"
#include "support/RunnerTest.h"

namespace {

using runner::formatWindowPlacement;
using runner::parseWindowPlacement;
using runner::WindowPlacement;

// Checks the window's placement as text and the path of its file. Placements pass between
// formatting and parsing as strings, so no window is opened and no placement file written. The
// runner fixture is the base for its `trace`, where the parser's log lines are counted.
class WindowMemoryTest : public runner_test::RunnerTest {};

TEST_F(WindowMemoryTest, APlacementReadsBackAsItWasWritten) {
    // The negative y checks that the sign survives the text form.
    WindowPlacement placement{900, 600, SDL_Point{120, -30}, true};
    const auto read = parseWindowPlacement(formatWindowPlacement(placement));
    // Stops the test here on an empty result, before the lines below dereference it.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 900);
    EXPECT_EQ(read->height, 600);
    ASSERT_TRUE(read->position);
    EXPECT_EQ(read->position->x, 120);
    EXPECT_EQ(read->position->y, -30);
    EXPECT_TRUE(read->fullscreen);
    // An absent position must come back absent, not as 0, 0.
    EXPECT_FALSE(parseWindowPlacement(formatWindowPlacement({640, 480, std::nullopt, false}))->position);
}

TEST_F(WindowMemoryTest, WhatMakesNoSenseIsLeftOutWithALogLine) {
    const std::string header = "# strokelander window v1\n";
    // `width` and `placed` are compared only in rows where `usable` is true. A missing size gives
    // no placement but logs nothing, while a malformed one logs a line.
    struct Case {
        const char* name;
        std::string text;
        bool usable;      // a size came through
        int width;
        bool placed;
        size_t logLines;
    } cases[] = {
        {"empty", "", false, 0, false, 1},
        {"not ours", "size 900 600\n", false, 0, false, 1},
        {"no size", header + "position 1 2\n", false, 0, true, 0},
        {"a zero size", header + "size 0 600\n", false, 0, false, 1},
        {"a side beyond any display", header + "size 900 99999999\n", false, 0, false, 1},
        {"words for numbers", header + "size wide tall\n", false, 0, false, 1},
        {"a number too many", header + "size 900 600 2\n", false, 0, false, 1},
        {"a bad place, a good size", header + "position x 3\nsize 900 600\n", true, 900, false, 1},
        {"an unknown line", header + "size 900 600\ncolour blue\n", true, 900, false, 1},
        {"fullscreen neither true nor false", header + "size 900 600\nfullscreen yes\n", true, 900,
         false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the count below holds this case's lines alone.
        trace.clear();
        const auto read = parseWindowPlacement(c.text);
        EXPECT_EQ(read.has_value(), c.usable);
        if (read) {
            EXPECT_EQ(read->width, c.width);
            EXPECT_EQ(read->position.has_value(), c.placed);
            // Holds for "fullscreen yes" too: the bad word leaves the flag false and the size is
            // kept.
            EXPECT_FALSE(read->fullscreen);
        }
        EXPECT_EQ(trace.size(), c.logLines);
    }
}

TEST_F(WindowMemoryTest, TheFileIsInTheXdgConfigFolderNotTheGamesStore) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv; afterwards `saved` only
    // tells whether the variable was set.
    const std::string before = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(runner::windowPlacementFile(), "/somewhere/config/strokelander/window.txt");
    setenv("XDG_CONFIG_HOME", "relative/config", 1);   // not a base directory: HOME's instead
    EXPECT_EQ(runner::windowPlacementFile(),
              std::string(std::getenv("HOME")) + "/.config/strokelander/window.txt");
    // The checks above are EXPECTs, so a failure still reaches this restoring step. A variable
    // that was unset is removed again, not left empty.
    if (saved) {
        setenv("XDG_CONFIG_HOME", before.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
