#pragma once
// The persistent key-value store of integers and booleans. The file is plain text, one entry a line:
//     # strokelander store v1
//     int Stage_number_unlock 2
//     bool sound_state false
// Every write reaches the disk at once (temporary file, fsync, rename over the old file), so a
// crash never loses a write and flush() is only a formality. An unreadable or corrupt file gives
// defaults, is kept aside as "<file>.corrupt-<n>" and is logged.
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
    std::string path_;
    bool loaded_ = false;
    std::map<std::string, Value> values_;
};

}  // namespace engine
