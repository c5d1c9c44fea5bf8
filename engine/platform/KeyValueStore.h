#pragma once
// The persistent key-value store of integers and booleans, in the plain text of StoreFormat.h.
// Every write reaches the disk at once (a temporary file of its own, fsync, rename over the old
// file), so a crash never loses a write, flush() is only a formality, and the file is never absent
// or empty once it has been saved. Writes that belong together are made inside a WriteGroup: they
// reach the file in one such save when the outermost group ends, so that a crash leaves either all
// of them or none. Keys are single words: a key with a space, a line break or another control
// character is refused (and logged) so that the file stays readable. Integers are 64-bit in memory
// and in the file; getIntegerForKey gives the default for a value beyond int. The file used is
// FileUtils::getWritablePath() + "/store.txt" unless setFilePath says otherwise.
//
// One process at a time writes a store: it holds an advisory lock on "<file>.lock" from the load
// to the end of the process (or the next setFilePath). A second process on a locked store reads it
// but never writes it, since its copy would overwrite what the first saves: its writes stay in
// memory (heldByAnotherGame() says so, for the player to be told).
//
// Only a regular file is ever read or replaced. A symbolic link is followed: the file it names is
// replaced, in its own folder, and the link stays. A folder, device, FIFO or socket in place of the
// file is left as it is (and logged), and so is a file that cannot be read (no permission, an I/O
// error): this run's writes then stay in memory.
//
// Reading is defensive, and the file is never moved away. A file without the header line is not
// ours: a copy is kept as "<file>.corrupt-<n>", logged, and the store starts with defaults. A file
// with the header but some lines that cannot be read (unknown type, bad number, a line of any
// length beyond the line limit, entries beyond the size limit) is copied aside the same way, and
// the entries that could be read are kept and written back over it. Duplicated keys: the last line
// wins. If no copy can be kept aside, the file is not overwritten: writes then stay in memory.
//
// A write that does not reach the file (full disk, special file, no permission, a store that would
// grow past the reader's size limit) is logged and kept in writeError(), so that a caller that must
// not report success (the desktop runner) can tell.
#include <cstdint>
#include <string>

#include "engine/platform/FileLock.h"
#include "engine/platform/StoreFormat.h"

namespace engine {

class KeyValueStore {
public:
    static KeyValueStore* getInstance();
    // The file used from now on (the runner's --store, tests); reloads from it.
    void setFilePath(const std::string& path);
    const std::string& getFilePath() const { return path_; }

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    int64_t getInteger64ForKey(const std::string& key, int64_t defaultValue = 0);
    void setInteger64ForKey(const std::string& key, int64_t value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    bool hasKey(const std::string& key);
    void flush();

    // The first write since the file was set that did not reach it, or "".
    const std::string& writeError() const { return writeError_; }
    // What the load found wrong with a file that it could still use (a repair, an empty file), as
    // logged, for a host whose log does not reach the player; "" when nothing.
    const std::string& loadNotice() const { return loadNotice_; }
    // Another process holds the store: this run's writes stay in memory.
    bool heldByAnotherGame() const { return heldElsewhere_; }
    // The copy of a damaged file that the load kept aside ("<file>.corrupt-<n>"), or "".
    const std::string& repairedCopy() const { return repairedCopy_; }

    // Writes made while a group is alive are saved together when the outermost group ends.
    class WriteGroup {
    public:
        WriteGroup();
        ~WriteGroup();
        WriteGroup(const WriteGroup&) = delete;
        WriteGroup& operator=(const WriteGroup&) = delete;
    };

private:
    using Value = store_format::Value;
    void ensureLoaded();
    void load();
    bool refuseSpecialFile();
    bool lock();
    void cannotRead(int error);
    void repair(const std::string& reason);
    bool keepAside(const std::string& reason);
    void removeLeftoverTemporaries() const;
    void save();
    int createTemporary(std::string& temporary);
    void saveFailed(const std::string& message);
    void write(const std::string& key, Value value, const std::string& shownValue);
    std::string path_;       // as given
    std::string filePath_;   // the file it names, symbolic links followed
    bool loaded_ = false;
    FileLock lock_;
    bool heldElsewhere_ = false;
    std::string blockedReason_;   // why writes stay in memory this run; "" while they reach the file
    std::string writeError_;
    std::string repairedCopy_;
    std::string loadNotice_;
    int openGroups_ = 0;
    bool savePending_ = false;
    unsigned temporaryCount_ = 0;
    store_format::Values values_;
};

}  // namespace engine
