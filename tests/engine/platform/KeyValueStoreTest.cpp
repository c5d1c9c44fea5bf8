#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/KeyValueStore.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

using engine::KeyValueStore;

namespace {

class KeyValueStoreTest : public engine_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        path = dir.file("store.txt");
        store()->setFilePath(path);
    }
    static KeyValueStore* store() { return KeyValueStore::getInstance(); }

    // Reads the file again, as the next run of the game would.
    void reopen() { store()->setFilePath(path); }

    engine_test::TempDir dir;
    std::string path;
};

TEST_F(KeyValueStoreTest, WritesReachTheFileAtOnceInTheDocumentedFormat) {
    EXPECT_EQ(store()->getIntegerForKey("Stage_number_unlock", 1), 1);
    store()->setIntegerForKey("Stage_number_unlock", 2);
    store()->setBoolForKey("sound_state", false);
    store()->setIntegerForKey("Strokelander_playCount", -7);
    EXPECT_EQ(dir.read("store.txt"),
              "# strokelander store v1\n"
              "int Stage_number_unlock 2\n"
              "int Strokelander_playCount -7\n"
              "bool sound_state false\n");
    EXPECT_TRUE(traceHas("store Stage_number_unlock 2"));
    EXPECT_TRUE(traceHas("store sound_state false"));

    reopen();
    EXPECT_EQ(store()->getIntegerForKey("Stage_number_unlock", 1), 2);
    EXPECT_FALSE(store()->getBoolForKey("sound_state", true));
    EXPECT_TRUE(store()->hasKey("Strokelander_playCount"));
    EXPECT_FALSE(store()->hasKey("music_state"));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(KeyValueStoreTest, AValueWrittenByOneProcessIsReadByTheNextWithoutAFlush) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        store()->setIntegerForKey("Stage_number_unlock", 37);
        store()->setBoolForKey("music_state", true);
        _exit(0);   // no flush, no destructors: as if the process were killed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("Stage_number_unlock", 1), 37);
    EXPECT_TRUE(store()->getBoolForKey("music_state", false));
}

TEST_F(KeyValueStoreTest, AFileThatIsNotAStoreIsKeptAsideAndGivesDefaults) {
    const std::string garbage[] = {
        std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
        "int Stage_number_unlock 5\n",   // no header: not written by us
        "<?xml version=\"1.0\"?><plist/>",
        std::string(3 << 20, 'x'),       // far too large
    };
    int n = 0;
    for (const std::string& content : garbage) {
        ++n;
        dir.write("store.txt", content);
        reopen();
        EXPECT_EQ(store()->getIntegerForKey("Stage_number_unlock", 1), 1) << n;
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        EXPECT_EQ(dir.read("store.txt.corrupt-" + std::to_string(n)), content) << n;
        EXPECT_TRUE(traceHas("log KeyValueStore store: unreadable " + path +
                             (n == 4 ? " (too large)" : " (no store header)") + ", kept as " + aside))
            << n;
        store()->setIntegerForKey("Stage_number_unlock", 3);   // the store works on
        reopen();
        EXPECT_EQ(store()->getIntegerForKey("Stage_number_unlock", 1), 3);
    }
}

TEST_F(KeyValueStoreTest, DamagedLinesAreKeptAsideWhileTheReadableEntriesSurvive) {
    const std::string damaged =
        "# strokelander store v1\n"
        "int Stage_number_unlock 12\n"
        "int Strokelander_playCount 99999999999999999999\n"
        "int broken\n"
        "float ratio 0.5\n"
        "bool sound_state maybe\n"
        "int Stage_number_unlock 14\n"   // duplicates: the last wins
        "int " + std::string(5000, 'k') + " 1\n"
        "bool music_state true\r\n";
    dir.write("store.txt", damaged);
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("Stage_number_unlock", 1), 14);
    EXPECT_TRUE(store()->getBoolForKey("music_state", false));
    EXPECT_FALSE(store()->hasKey("Strokelander_playCount"));
    EXPECT_TRUE(store()->getBoolForKey("sound_state", true));
    EXPECT_EQ(dir.read("store.txt.corrupt-1"), damaged);
    EXPECT_EQ(dir.read("store.txt"),
              "# strokelander store v1\nint Stage_number_unlock 14\nbool music_state true\n");
}

TEST_F(KeyValueStoreTest, KeysThatWouldBreakTheFileAreRefused) {
    for (const std::string key : {"two words", "line\nbreak", "", "tab\there"}) {
        store()->setIntegerForKey(key, 1);
        EXPECT_FALSE(store()->hasKey(key));
    }
    store()->setBoolForKey("sound_state", true);
    reopen();
    EXPECT_TRUE(store()->getBoolForKey("sound_state", false));
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
}

TEST_F(KeyValueStoreTest, MissingFoldersAreMadeAndAFolderInPlaceOfTheFileIsLeftAlone) {
    store()->setFilePath(dir.file("missing-folder/deeper/store.txt"));
    store()->setIntegerForKey("Stage_number_unlock", 4);   // the folders are made on the way
    store()->setFilePath(dir.file("missing-folder/deeper/store.txt"));
    EXPECT_EQ(store()->getIntegerForKey("Stage_number_unlock", 1), 4);

    std::filesystem::create_directories(dir.file("store-as-folder/inner"));
    store()->setFilePath(dir.file("store-as-folder"));
    store()->setIntegerForKey("Stage_number_unlock", 5);
    EXPECT_EQ(store()->getIntegerForKey("Stage_number_unlock", 1), 5);   // kept in memory
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("store-as-folder/inner")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("store-as-folder.corrupt-1")));
}

}  // namespace
