#pragma once
// The persistent key-value store of integers and booleans. The file is plain text, one entry a line:
//     # strokelander store v1
//     int Stage_number_unlock 2
//     bool sound_state false
// Every write reaches the disk at once (temporary file, fsync, rename over the old file), so a
// crash never loses a write and flush() is only a formality. Keys are single words: a key with a
// space, a line break or another control character is refused (and logged) so that the file stays
// readable. The file used is FileUtils::getWritablePath() + "/store.txt" unless setFilePath says
// otherwise.
//
// Reading is defensive. A file without the header line is not ours (or is unreadable): it is kept
// aside as "<file>.corrupt-<n>", logged, and the store starts with defaults. A file with the header
// but some lines that cannot be read (unknown type, bad number, overlong line) is kept aside the
// same way, and the entries that could be read are kept and written back. Duplicated keys: the last
// line wins. If the file cannot be kept aside, it is not overwritten: writes then stay in memory.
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
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    bool hasKey(const std::string& key);
    void flush();

private:
    struct Value { bool isBool = false; int number = 0; };
    void ensureLoaded();
    void load();
    void save();
    void write(const std::string& key, Value value, const std::string& shownValue);
    bool keepAside(const std::string& reason);
    std::string path_;
    bool loaded_ = false;
    bool writesBlocked_ = false;   // the unreadable file could not be moved out of the way
    std::map<std::string, Value> values_;
};

}  // namespace engine
