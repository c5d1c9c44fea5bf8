/*
 * Reads and writes the game's saved integers through the engine's key-value store. The named
 * getters and setters build their full key with getKeyName(); those for plain ints then go through
 * getValue() and setValue(), which take the key as it is. The last-view date calls the store
 * directly because it needs the 64-bit functions. The named getters give 0 for a value that has
 * not been saved.
 */
#include "PrivateUserDefault.h"

#include "engine/platform/KeyValueStore.h"

namespace {

// These strings are part of the saved data: after a change to one, values stored under the old key
// are no longer found and read as 0.
constexpr const char* kKeyPrefix = "Strokelander";
constexpr const char* kPlayCountKey = "playCount";
constexpr const char* kLastViewDateMoreAppsKey = "LastViewDateMoreApps";
constexpr const char* kNormalBestScorePattern = "BestScore_Point_%d";
constexpr const char* kPremiumBestScorePattern = "BestScore_Premium_Point_%d";

}  // namespace

std::string PrivateUserDefault::getKeyName(const std::string& key) {
    return std::string(kKeyPrefix) + "_" + key;
}

std::string PrivateUserDefault::getKeyName(const std::string& pattern, int index) {
    // The index is put in place of "%d" by hand rather than by a printf with the pattern as its
    // format, so that a pattern holding any other conversion cannot read past the arguments.
    std::string key = pattern;
    const size_t placeholder = key.find("%d");
    // Replaces the first "%d" only. A pattern without one is left as it is, so all its indexes
    // would share a single key.
    if (placeholder != std::string::npos) key.replace(placeholder, 2, std::to_string(index));
    return getKeyName(key);
}

int PrivateUserDefault::getValue(const std::string& key, int defaultValue) {
    return engine::KeyValueStore::getInstance()->getIntegerForKey(key, defaultValue);
}

void PrivateUserDefault::setValue(const std::string& key, int value) {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setIntegerForKey(key, value);
    store->flush();
}

int PrivateUserDefault::getPlayCount() { return getValue(getKeyName(kPlayCountKey), 0); }

void PrivateUserDefault::setPlayCount(int count) { setValue(getKeyName(kPlayCountKey), count); }

int64_t PrivateUserDefault::getLastViewDateMoreApps() {
    return engine::KeyValueStore::getInstance()->getInteger64ForKey(
        getKeyName(kLastViewDateMoreAppsKey), 0);
}

void PrivateUserDefault::setLastViewDateMoreApps(int64_t seconds) {
    engine::KeyValueStore::getInstance()->setInteger64ForKey(getKeyName(kLastViewDateMoreAppsKey),
                                                             seconds);
}

int PrivateUserDefault::getNormalBestScore(int index) {
    return getValue(getKeyName(kNormalBestScorePattern, index), 0);
}

// Overwrites the stored score even with a lower one; comparing with getNormalBestScore() is up to
// the caller.
void PrivateUserDefault::setNormalBestScore(int index, int score) {
    setValue(getKeyName(kNormalBestScorePattern, index), score);
}

// The separate pattern keeps the two kinds of score apart: index 2 reads
// "Strokelander_BestScore_Premium_Point_2" here, not the normal score's key.
int PrivateUserDefault::getPremiumBestScore(int index) {
    return getValue(getKeyName(kPremiumBestScorePattern, index), 0);
}

void PrivateUserDefault::setPremiumBestScore(int index, int score) {
    setValue(getKeyName(kPremiumBestScorePattern, index), score);
}
