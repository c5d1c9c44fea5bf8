/*
 * Checks how the shared FileUtils instance turns a resource name into a path and then into
 * contents, and where it lets the game write. Each test builds its own tree in a temporary folder
 * and points the shared instance at it, so the fixture must save the previous root and search
 * paths first and put them back afterwards. Lookups remember their results, misses included, so
 * the order of writing files, looking them up and resetting the paths matters within a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

using engine::FileUtils;

namespace {

class FileUtilsTest : public engine_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedRoot = files()->getResourceRoot();
        savedPaths = files()->getSearchPaths();
        files()->setResourceRoot(root.path().string());
        // The order is significant: "images" stands before "data", which decides who wins when
        // both hold the same name.
        files()->setSearchPaths({"particle", "images", "data", "fonts", "sounds"});
    }
    void TearDown() override {
        files()->setResourceRoot(savedRoot);
        files()->setSearchPaths(savedPaths);
        EngineTest::TearDown();
    }
    static FileUtils* files() { return FileUtils::getInstance(); }

    engine_test::TempDir root;
    std::string savedRoot;
    std::vector<std::string> savedPaths;
};

TEST_F(FileUtilsTest, NamesAreLookedUpInTheSearchPathsInOrderThenInTheRoot) {
    const std::string stage = root.write("data/maps/map_stage1.tmx", "stage");
    const std::string font = root.write("fonts/Quorin_Basic.ttf", "font");
    root.write("images/shared.png", "images");
    root.write("data/shared.png", "data");
    root.write("readme.txt", "root");

    EXPECT_EQ(files()->fullPathForFilename("maps/map_stage1.tmx"), stage);
    // The name already carries its folder, so no search path matches (there is no fonts/fonts
    // here) and the lookup falls through to the root.
    EXPECT_EQ(files()->fullPathForFilename("fonts/Quorin_Basic.ttf"), font);   // under the root itself
    EXPECT_EQ(files()->getStringFromFile("shared.png"), "images");               // the earlier search path
    EXPECT_EQ(files()->getStringFromFile("readme.txt"), "root");
    EXPECT_EQ(files()->getDataFromFile("readme.txt"), (std::vector<unsigned char>{'r', 'o', 'o', 't'}));
    EXPECT_TRUE(files()->isFileExist("maps/map_stage1.tmx"));
}

TEST_F(FileUtilsTest, TheFallbackRootIsSearchedOnlyForWhatTheResourceRootLacks) {
    engine_test::TempDir built;
    files()->setFallbackRoot(built.path().string());
    const std::string font = built.write("fonts/Quorin_Basic.ttf", "built font");
    built.write("images/shared.png", "built");
    // The same relative name exists under both roots, so the contents tell which one was searched
    // first.
    root.write("images/shared.png", "kept");

    EXPECT_EQ(files()->fullPathForFilename("fonts/Quorin_Basic.ttf"), font);
    EXPECT_EQ(files()->getStringFromFile("shared.png"), "kept");
    files()->setResourceRoot(root.path().string());
    EXPECT_EQ(files()->getFallbackRoot(), built.path().string()) << "setting the root keeps it";
    files()->setFallbackRoot("");
    EXPECT_EQ(files()->fullPathForFilename("fonts/Quorin_Basic.ttf"), "");
}

TEST_F(FileUtilsTest, AMissingFileGivesAnEmptyResultAndALogLine) {
    EXPECT_EQ(files()->fullPathForFilename("maps/map_stage999.tmx"), "");
    // A missing file reads as an empty string, so the result alone can't tell it from an empty
    // file; fullPathForFilename or isFileExist can.
    EXPECT_EQ(files()->getStringFromFile("maps/map_stage999.tmx"), "");
    EXPECT_TRUE(files()->getDataFromFile("nothing.png").empty());
    EXPECT_FALSE(files()->isFileExist("nothing.png"));
    EXPECT_TRUE(traceHas("log FileUtils file not found: maps/map_stage999.tmx"));
}

TEST_F(FileUtilsTest, ANameIsResolvedOnceUntilTheSearchPathsChange) {
    EXPECT_EQ(files()->fullPathForFilename("late.png"), "");
    const std::string late = root.write("images/late.png", "late");
    root.write("data/early.png", "data");
    // This read makes the instance remember data/early.png; without it the later removal would go
    // unnoticed.
    EXPECT_EQ(files()->getStringFromFile("early.png"), "data");
    std::filesystem::remove(root.path() / "data/early.png");
    root.write("images/early.png", "images");

    EXPECT_EQ(files()->fullPathForFilename("late.png"), "") << "a miss stays a miss";
    EXPECT_EQ(files()->getStringFromFile("early.png"), "") << "the found path is kept";
    // Passing the same list back changes no folder, yet it drops the remembered hits and misses,
    // so both names are searched afresh.
    files()->setSearchPaths(files()->getSearchPaths());
    EXPECT_EQ(files()->fullPathForFilename("late.png"), late);
    EXPECT_EQ(files()->getStringFromFile("early.png"), "images");
}

TEST_F(FileUtilsTest, AbsolutePathsAreTakenAsTheyAre) {
    engine_test::TempDir elsewhere;
    const std::string outside = elsewhere.write("x.txt", "x");
    EXPECT_EQ(files()->fullPathForFilename(outside), outside);
    EXPECT_EQ(files()->fullPathForFilename(elsewhere.file("missing.txt")), "");
}

TEST_F(FileUtilsTest, NamesClimbingOutOfTheResourcesAreRefused) {
    engine_test::TempDir parent;
    root.write("data/maps/a.tmx", "a");
    // What counts is whether the name climbs above its starting folder. "maps/../maps/a.tmx" goes
    // down one, up one and down again, so it stays inside. "../data/maps/a.tmx" would reach an
    // existing file from the data folder, but is refused because it first steps out.
    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"maps/../maps/a.tmx", true},
        {"../data/maps/a.tmx", false},
        {"maps/../../../etc/passwd", false},
        {"../../../../../../../../etc/passwd", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!files()->fullPathForFilename(c.name).empty(), c.found) << c.name;
    }
    EXPECT_TRUE(traceHas("log FileUtils refused file name outside the resources: ../data/maps/a.tmx"));
}

TEST_F(FileUtilsTest, TheWritablePathFollowsXdgDataHome) {
    engine_test::TempDir data;
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv runs, since the pointer from getenv may not survive a change to the
    // environment.
    const std::string previous = saved ? saved : "";
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    EXPECT_EQ(files()->getWritablePath(), data.file("strokelander"));
    EXPECT_TRUE(std::filesystem::is_directory(data.file("strokelander")));

    // Without it, a HOME that is no folder gets nothing made in its name.
    unsetenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome ? savedHome : "";
    const std::string missing = data.file("no-such-home");
    setenv("HOME", missing.c_str(), 1);
    // The second call gives a different answer from the first, so the path follows the environment
    // at the time of each call.
    EXPECT_EQ(files()->getWritablePath(), "");
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_TRUE(traceHas("log FileUtils HOME is " + missing + ", which is no folder: nothing is written there"));
    setenv("HOME", home.c_str(), 1);
    // If the variable was unset at the start, the unsetenv above has already restored that state.
    if (saved) {
        setenv("XDG_DATA_HOME", previous.c_str(), 1);
    }
}

}  // namespace
