#pragma once
// The game's saved integers, kept in the engine's key-value store under names that carry the
// product prefix ("Strokelander_playCount"). Nothing is cached: every getter reads the store and
// every setter writes it at once.
#include <cstdint>
#include <string>

class PrivateUserDefault {
public:
    PrivateUserDefault() = delete;

    // The highest playable stage, kept under this plain (unprefixed) key.
    static constexpr const char* kStageNumberUnlockKey = "Stage_number_unlock";

    // "Strokelander_" + key.
    static std::string getKeyName(const std::string& key);
    // The pattern with its "%d" replaced by the index, then prefixed:
    // ("BestScore_Point_%d", 2) -> "Strokelander_BestScore_Point_2".
    static std::string getKeyName(const std::string& pattern, int index);

    // The integer under the key exactly as given (no prefix added), or the default when missing.
    static int getValue(const std::string& key, int defaultValue);
    // Stores under the key exactly as given, then flushes.
    static void setValue(const std::string& key, int value);

    static int getPlayCount();
    static void setPlayCount(int count);
    // Seconds since the epoch, kept as 64 bits so that dates after 2038 do not wrap; a value a
    // 32-bit build wrote reads back as it was.
    static int64_t getLastViewDateMoreApps();
    static void setLastViewDateMoreApps(int64_t seconds);
    static int getNormalBestScore(int index);
    static void setNormalBestScore(int index, int score);
    static int getPremiumBestScore(int index);
    static void setPremiumBestScore(int index, int score);
};
