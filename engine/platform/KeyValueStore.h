#pragma once
// The persistent key-value store of integers and booleans. The file is plain text, one entry a line:
//     # strokelander store v1
//     int Stage_number_unlock 2
//     bool sound_state false
// Every write reaches the disk at once (temporary file, fsync, rename over the old file), so a
// crash never loses a write and flush() is only a formality. Writes that belong together are made
// inside a WriteGroup: they reach the file in one such save when the outermost group ends, so that
// a crash leaves either all of them or none. Keys are single words: a key with a space, a line break
// or another control character is refused (and logged) so that the file stays readable. Integers
// are 64-bit in memory and in the file; getIntegerForKey gives the default for a value beyond int.
// The file used is FileUtils::getWritablePath() + "/store.txt" unless setFilePath says otherwise.
//
// Only a regular file is ever read or replaced. A symbolic link is followed: the file it names is
// replaced, in its own folder, and the link stays. A folder, device, FIFO or socket in place of the
// file is left as it is (and logged): this run's writes then stay in memory.
//
// Reading is defensive. A file without the header line is not ours (or is unreadable): it is kept
// aside as "<file>.corrupt-<n>", logged, and the store starts with defaults. A file with the header
// but some lines that cannot be read (unknown type, bad number, overlong line) is kept aside the
// same way, and the entries that could be read are kept and written back. Duplicated keys: the last
// line wins. If the file cannot be kept aside, it is not overwritten: writes then stay in memory.
//
// A write that does not reach the file (full disk, special file, no permission) is logged and kept
// in writeError(), so that a caller that must not report success (the desktop runner) can tell.
#include <cstdint>
#include <map>
#include <string>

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

    // Writes made while a group is alive are saved together when the outermost group ends.
    class WriteGroup {
    public:
        WriteGroup();
        ~WriteGroup();
        WriteGroup(const WriteGroup&) = delete;
        WriteGroup& operator=(const WriteGroup&) = delete;
    };

private:
    struct Value { bool isBool = false; int64_t number = 0; };
    void ensureLoaded();
    void load();
    bool refuseSpecialFile();
    void save();
    void saveFailed(const std::string& message);
    void write(const std::string& key, Value value, const std::string& shownValue);
    bool keepAside(const std::string& reason);
    std::string path_;       // as given
    std::string filePath_;   // the file it names, symbolic links followed
    bool loaded_ = false;
    std::string blockedReason_;   // why writes stay in memory this run; "" while they reach the file
    std::string writeError_;
    int openGroups_ = 0;
    bool savePending_ = false;
    std::map<std::string, Value> values_;
};

}  // namespace engine
