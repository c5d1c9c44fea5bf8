/*
 * Checks on the real file system that temporary folders get separate paths, and that the end of an
 * owner's scope removes its folder, also after a move, without following links.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/platform/TemporaryFolder.h"

namespace fs = std::filesystem;

TEST(TemporaryFolderTest, EachIsAFolderOfItsOwnAndGoesWithEverythingInIt) {
    fs::path kept;
    {
        const engine::TemporaryFolder first("strokelander-test");
        const engine::TemporaryFolder second("strokelander-test");
        ASSERT_TRUE(fs::is_directory(first.path()));
        EXPECT_NE(first.path(), second.path());
        // Searching back from position 0 can match only at the very start, so 0 means the name
        // begins with the prefix.
        EXPECT_EQ(first.path().filename().string().rfind("strokelander-test-", 0), 0u);
        fs::create_directories(first.path() / "maps");
        // The unnamed stream closes at the end of this statement, before the folder is removed.
        std::ofstream(first.path() / "maps" / "map_stage1.tmx") << "<map/>";
        kept = first.path();
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(TemporaryFolderTest, AMovedFolderIsRemovedOnceByItsNewOwner) {
    engine::TemporaryFolder moved("strokelander-test");
    // Copied before the move, which leaves `moved` with an empty path.
    const fs::path path = moved.path();
    {
        const engine::TemporaryFolder owner(std::move(moved));
        EXPECT_TRUE(moved.path().empty());
        EXPECT_EQ(owner.path(), path);
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST(TemporaryFolderTest, LinkInsideIsRemovedWithoutWhatItPointsTo) {
    const engine::TemporaryFolder target("strokelander-test");
    std::ofstream(target.path() / "stage.tmx") << "<map/>";
    {
        // Only `shelf` ends with this scope; `target` lives on, so its file can be checked
        // afterwards.
        const engine::TemporaryFolder shelf("strokelander-test");
        fs::create_directory_symlink(target.path(), shelf.path() / "maps");
    }
    EXPECT_TRUE(fs::exists(target.path() / "stage.tmx"));
}
