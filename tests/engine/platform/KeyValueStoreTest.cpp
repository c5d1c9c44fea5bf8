#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/StoreFormat.h"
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
    // This process lets go of the store (and its lock), for a child to load it as another game.
    void letGo() { store()->setFilePath(dir.file("elsewhere.txt")); }

    // Runs `body` in a child process that then dies without a flush or a destructor, as a killed
    // game would; returns once it is gone.
    static void inDyingProcess(const std::function<void()>& body) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            body();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the child stopped at its check " << WEXITSTATUS(status);
    }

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
    EXPECT_EQ(dir.names(), (std::set<std::string>{"store.txt", "store.txt.lock"}));   // no temporary left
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
    // The parent's memory knows nothing of the child's values; only reading the file again brings
    // them in.
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("Stage_number_unlock", 1), 37);
    EXPECT_TRUE(store()->getBoolForKey("music_state", false));
}

TEST_F(KeyValueStoreTest, AFileThatIsNotAStoreIsKeptAsideAndGivesDefaults) {
    const std::string garbage[] = {
        std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
        "int Stage_number_unlock 5\n",   // no header: not written by us
        "<?xml version=\"1.0\"?><plist/>",
        std::string(3 << 20, 'x'),       // far longer than a line
    };
    int n = 0;
    for (const std::string& content : garbage) {
        ++n;
        dir.write("store.txt", content);
        reopen();
        EXPECT_EQ(store()->getIntegerForKey("Stage_number_unlock", 1), 1) << n;
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        EXPECT_EQ(dir.read("store.txt.corrupt-" + std::to_string(n)), content) << n;
        EXPECT_TRUE(traceHas("log KeyValueStore store: unreadable " + path + " (no store header), kept as " + aside))
            << n;
        EXPECT_EQ(dir.read("store.txt"), "# strokelander store v1\n") << n;   // there is a store all along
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
        "bool " + std::string(3 << 20, 'v') + " true\n"   // a line of any length goes alone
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

TEST_F(KeyValueStoreTest, ASecondProcessOnAHeldStoreReadsItButNeverWritesIt) {
    store()->setIntegerForKey("Stage_number_unlock", 7);   // this process holds the store
    inDyingProcess([this] {
        store()->setFilePath(path);   // a second game: it loads the store while the first runs
        if (!store()->heldByAnotherGame()) _exit(1);
        if (store()->getIntegerForKey("Stage_number_unlock", 1) != 7) _exit(2);
        store()->setIntegerForKey("Stage_number_unlock", 3);   // what an old copy would write back
        if (store()->getIntegerForKey("Stage_number_unlock", 1) != 3) _exit(3);   // kept in memory
        if (store()->writeError() !=
            "cannot write " + path + ": another game has it open, and this run's progress stayed in memory")
            _exit(4);
        if (!traceHas("log KeyValueStore store: " + path + " is in use by another game: this run's progress "
                      "stays in memory and is not saved"))
            _exit(5);
    });
    EXPECT_EQ(dir.read("store.txt"), "# strokelander store v1\nint Stage_number_unlock 7\n");
    store()->setIntegerForKey("Stage_number_unlock", 8);   // the first goes on saving
    EXPECT_EQ(store()->writeError(), "");

    // The lock goes with its process, however it ends: the next game has the store to itself.
    letGo();
    inDyingProcess([this] {
        store()->setFilePath(path);
        if (store()->heldByAnotherGame()) _exit(1);
        store()->setIntegerForKey("Stage_number_unlock", 9);
    });
    reopen();
    EXPECT_FALSE(store()->heldByAnotherGame());
    EXPECT_EQ(store()->getIntegerForKey("Stage_number_unlock", 1), 9);
}

TEST_F(KeyValueStoreTest, SavesThatAKillInterruptedAreClearedByTheHolderOnly) {
    for (const std::string name : {"store.txt.tmp", "store.txt.tmp-99999-0", "store.txt.tmpfile"}) {
        dir.write(name, "half a save");
    }
    inDyingProcess([this] {
        store()->setFilePath(path);   // held by this test's process: nothing is touched
    });
    EXPECT_TRUE(std::filesystem::exists(path + ".tmp-99999-0"));
    reopen();
    EXPECT_EQ(dir.names(), (std::set<std::string>{"store.txt.lock", "store.txt.tmpfile"}));
}

TEST_F(KeyValueStoreTest, TheWriterNeverMakesAFileThatTheReaderWouldNotTakeWhole) {
    using engine::store_format::kMaxFileBytes;
    // A store of exactly the size limit, in the writer's own form.
    std::string full = "# strokelander store v1\n";
    for (int k = 0; full.size() + 32 <= kMaxFileBytes - 100; ++k) {
        char line[40];
        std::snprintf(line, sizeof line, "int k%06d 1234567890123456789\n", k);
        full += line;
    }
    full += "int z" + std::string(kMaxFileBytes - full.size() - 8, 'z') + " 1\n";
    ASSERT_EQ(full.size(), kMaxFileBytes);
    dir.write("store.txt", full);
    reopen();
    EXPECT_EQ(store()->getInteger64ForKey("k000000"), 1234567890123456789);
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));

    // One more entry would pass the limit: refused with a message, kept in memory, nothing lost.
    store()->setIntegerForKey("more", 1);
    EXPECT_EQ(store()->getIntegerForKey("more"), 1);
    EXPECT_EQ(store()->writeError(),
              "cannot write " + path + ": it would be " + std::to_string(kMaxFileBytes + 11) +
                  " bytes, more than the " + std::to_string(kMaxFileBytes) +
                  " a store is read back with; the file keeps its last save and this run's writes stay in memory");
    EXPECT_EQ(dir.read("store.txt"), full);

    // A file past the limit, written by hand: only the entries beyond it are set aside.
    dir.write("store.txt", full + "int more 1\n");
    reopen();
    EXPECT_FALSE(store()->hasKey("more"));
    EXPECT_EQ(dir.read("store.txt"), full);
    EXPECT_EQ(dir.read("store.txt.corrupt-1"), full + "int more 1\n");
}

// Runs `body` in a child process as a user other than the file's owner (nobody, for root).
void asAnotherUser(const std::function<void()>& body) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        body();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(KeyValueStoreTest, AFileThatCannotBeReadIsLeftInPlaceAndWritesStayInMemory) {
    dir.write("afile", "not a folder");
    const std::string underAFile = dir.file("afile/store.txt");
    store()->setFilePath(underAFile);
    store()->setIntegerForKey("Stage_number_unlock", 5);
    EXPECT_EQ(store()->getIntegerForKey("Stage_number_unlock", 1), 5);
    EXPECT_EQ(store()->writeError(),
              "cannot write " + underAFile + ": it cannot be read (" + dir.file("afile") + " is a file, not a folder)");
    EXPECT_EQ(dir.read("afile"), "not a folder");

    // No permission: a store the player cannot open, in a folder the player may write.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    const std::string saved = "# strokelander store v1\nint Stage_number_unlock 40\n";
    dir.write("store.txt", saved);
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    asAnotherUser([this] {
        store()->setFilePath(path);
        store()->setIntegerForKey("Stage_number_unlock", 2);
        if (store()->writeError() != "cannot write " + path + ": it cannot be read (Permission denied)") _exit(1);
        if (!traceHas("log KeyValueStore store: cannot read " + path + " (Permission denied): it is left as it "
                      "is and this run's writes stay in memory"))
            _exit(2);
    });
    EXPECT_EQ(dir.read("store.txt"), saved);
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));

    // An empty file holds nothing to keep aside: defaults, and a line that says so.
    dir.write("empty.txt", "");
    store()->setFilePath(dir.file("empty.txt"));
    EXPECT_EQ(store()->getIntegerForKey("Stage_number_unlock", 1), 1);
    EXPECT_TRUE(traceHas("log KeyValueStore store: " + dir.file("empty.txt") +
                         " is empty: the store starts from defaults"));
}

TEST_F(KeyValueStoreTest, ADamagedFileThatCannotBeCopiedAsideIsNotRepairedOverIt) {
    std::string damaged = "# strokelander store v1\nint Stage_number_unlock 6\nint broken\n";
    for (int k = 0; k < 200; ++k) damaged += "int padding_" + std::to_string(k) + " " + std::to_string(k) + "\n";
    dir.write("store.txt", damaged);
    letGo();
    // A disk that takes 2 KiB a file: the copy of the damaged file cannot be whole.
    inDyingProcess([this] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{2048, 2048};
        setrlimit(RLIMIT_FSIZE, &limit);
        store()->setFilePath(path);
        if (store()->getIntegerForKey("Stage_number_unlock", 1) != 6) _exit(1);
        store()->setIntegerForKey("Stage_number_unlock", 7);
        if (store()->writeError() != "cannot write " + path + ": the unreadable file cannot be copied aside") _exit(2);
    });
    EXPECT_EQ(dir.read("store.txt"), damaged);
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
}

TEST_F(KeyValueStoreTest, KeysThatWouldBreakTheFileAreRefused) {
    // Space and line break separate the parts of an entry, so such a key could not be read back;
    // it is refused in memory too, and hasKey does not find it.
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
    // Unlike unreadable text, a folder is not renamed aside; the setter only changes memory.
    store()->setFilePath(dir.file("store-as-folder"));
    store()->setIntegerForKey("Stage_number_unlock", 5);
    EXPECT_EQ(store()->getIntegerForKey("Stage_number_unlock", 1), 5);   // kept in memory
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("store-as-folder/inner")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("store-as-folder.corrupt-1")));
}

TEST_F(KeyValueStoreTest, AGroupOfWritesReachesTheFileAsOneSave) {
    store()->setIntegerForKey("best_1", 98);
    store()->setIntegerForKey("best_2", 97);
    store()->setIntegerForKey("best_3", 96);
    // Killed half-way through a group: the file still holds the values from before it.
    inDyingProcess([] {
        // Holds saves back until the outermost group ends. _exit never runs its destructor, so the
        // 99 and 98 die with the child.
        KeyValueStore::WriteGroup ranking;
        store()->setIntegerForKey("best_1", 99);
        store()->setIntegerForKey("best_2", 98);
        _exit(0);   // before the group ends
    });
    // The parent still has the old values in memory; naming the file again makes the checks read
    // the disk.
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("best_1"), 98);
    EXPECT_EQ(store()->getIntegerForKey("best_2"), 97);

    {
        KeyValueStore::WriteGroup ranking;
        store()->setIntegerForKey("best_1", 99);
        {
            KeyValueStore::WriteGroup inner;   // a group inside a group saves with the outer one
            store()->setIntegerForKey("best_2", 98);
        }
        EXPECT_EQ(store()->getIntegerForKey("best_2"), 98);   // read back before the save
        store()->setIntegerForKey("best_3", 97);
        // Inside a group even flush does not save: the file still has best_1 at 98 on the next
        // line.
        store()->flush();
        EXPECT_NE(dir.read("store.txt").find("int best_1 98\n"), std::string::npos);
    }
    EXPECT_EQ(dir.read("store.txt"),
              "# strokelander store v1\nint best_1 99\nint best_2 98\nint best_3 97\n");
    EXPECT_TRUE(traceHas("store best_2 98"));   // every write is still traced as it is made
}

TEST_F(KeyValueStoreTest, SpecialFilesAreLeftAsTheyAreAndWritesStayInMemory) {
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = dir.file("socket");
    // Binding is what creates the socket's entry in the folder; the descriptor stays open until
    // the end.
    const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    std::vector<std::pair<std::string, std::string>> specials = {{fifo, "a FIFO"}, {socketPath, "a socket"}};
    // A device node of its own (the same device as /dev/null), where the test may make one.
    const std::string device = dir.file("null-device");
    // Making a device node needs privileges; where that fails the case is left out.
    if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        specials.push_back({device, "a character device"});
    }
    for (const auto& [special, kind] : specials) {
        SCOPED_TRACE(special);
        struct stat before {};
        // lstat looks at the entry itself and opens nothing. The same inode and mode afterwards
        // show that no regular file was renamed over it.
        ASSERT_EQ(lstat(special.c_str(), &before), 0);
        store()->setFilePath(special);   // a FIFO would block a plain open for reading
        store()->setIntegerForKey("Stage_number_unlock", 5);
        EXPECT_EQ(store()->getIntegerForKey("Stage_number_unlock", 1), 5);
        struct stat after {};
        ASSERT_EQ(lstat(special.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_FALSE(std::filesystem::exists(special + ".corrupt-1"));
        EXPECT_FALSE(std::filesystem::exists(special + ".tmp"));
        EXPECT_TRUE(traceHas("log KeyValueStore store: " + special + " is " + kind +
                             ", not a regular file: it is left as it is and this run's writes stay "
                             "in memory"));
        // The text names the current special file each time, so setFilePath must have dropped the
        // error of the one before.
        EXPECT_EQ(store()->writeError(), "cannot write " + special + ": it is " + kind + ", not a regular file");
    }
    close(socketFd);
}

TEST_F(KeyValueStoreTest, ASymbolicLinkIsFollowedAndTheFileItNamesReplacedInItsOwnFolder) {
    std::filesystem::create_directories(dir.file("real"));
    dir.write("real/store.txt", "# strokelander store v1\nint Stage_number_unlock 3\n");
    const std::string absoluteLink = dir.file("absolute-link");
    std::filesystem::create_symlink(dir.file("real/store.txt"), absoluteLink);
    const std::string relativeLink = dir.file("relative-link");   // a link to the link
    // A relative target counts from the folder of the link, not from the working directory.
    std::filesystem::create_symlink("absolute-link", relativeLink);
    int unlock = 3;
    for (const std::string& link : {absoluteLink, relativeLink}) {
        store()->setFilePath(link);
        // The second round starts from what the first wrote: 3 becomes 4 through the absolute
        // link, then 4 becomes 5 through the relative one.
        EXPECT_EQ(store()->getIntegerForKey("Stage_number_unlock", 1), unlock);
        store()->setIntegerForKey("Stage_number_unlock", ++unlock);
        // Renaming a new file over the link would turn it into a regular file and leave
        // real/store.txt old.
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(dir.read("real/store.txt"),
                  "# strokelander store v1\nint Stage_number_unlock " + std::to_string(unlock) + "\n");
        EXPECT_FALSE(std::filesystem::exists(link + ".tmp"));
        EXPECT_EQ(store()->writeError(), "");
    }
    // A link to a file not made yet: the file is made where the link points.
    const std::string dangling = dir.file("dangling-link");
    std::filesystem::create_symlink("real/later.txt", dangling);
    store()->setFilePath(dangling);
    store()->setBoolForKey("sound_state", true);
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(dir.read("real/later.txt"), "# strokelander store v1\nbool sound_state true\n");
}

TEST_F(KeyValueStoreTest, AWriteThatDoesNotReachTheFileIsKeptAsTheWriteError) {
    // This save is 24 + 26 = 50 bytes and is made before the limit exists.
    store()->setIntegerForKey("Stage_number_unlock", 2);
    EXPECT_EQ(store()->writeError(), "");
    // A disk that takes no more than 40 bytes a file: the second save is cut short.
    inDyingProcess([this] {
        // By default SIGXFSZ kills the process; ignored, it lets the write fail with EFBIG, whose
        // text is File too large. The limit holds for the child only. With the second entry the
        // store would be 79 bytes, well past 40.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{40, 40};
        setrlimit(RLIMIT_FSIZE, &limit);
        store()->setIntegerForKey("Strokelander_playCount", 1);
        if (store()->writeError() != "cannot write " + path + ": File too large") _exit(1);
        store()->setIntegerForKey("Stage_number_unlock", 3);   // the first error is kept
        if (store()->writeError().find(path) == std::string::npos) _exit(2);
    });
    reopen();   // the file holds the last save that reached it, whole
    EXPECT_EQ(store()->getIntegerForKey("Stage_number_unlock", 1), 2);
    EXPECT_FALSE(store()->hasKey("Strokelander_playCount"));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
}

TEST_F(KeyValueStoreTest, IntegersAre64BitsAndThe32BitReaderIsGivenTheDefaultBeyondIt) {
    dir.write("store.txt", "# strokelander store v1\nint Strokelander_LastViewDateMoreApps 1766534400\n");
    reopen();   // a file written by an earlier build reads back as it was
    EXPECT_EQ(store()->getInteger64ForKey("Strokelander_LastViewDateMoreApps"), 1766534400);
    // 2147483647 is the largest 32-bit value. 1766534400 fits; 4102444800 does not, and the 32-bit
    // reader gives back the default -1 rather than the low 32 bits, which would be -192522496.
    store()->setInteger64ForKey("Strokelander_LastViewDateMoreApps", 4102444800);
    reopen();
    EXPECT_EQ(store()->getInteger64ForKey("Strokelander_LastViewDateMoreApps"), 4102444800);
    EXPECT_EQ(store()->getIntegerForKey("Strokelander_LastViewDateMoreApps", -1), -1);
    // The wide value keeps the tag int, so the file format has one integer type.
    EXPECT_NE(dir.read("store.txt").find("int Strokelander_LastViewDateMoreApps 4102444800\n"),
              std::string::npos);
}

}  // namespace
